/*
 * Drives one mixer parameter from a base target and optional extra ones. CacheSetup chooses the
 * starting value; later SetFloat, AddTarget and RemoveTarget change the goal, and the value either
 * jumps there through Apply or is walked there by UpdateParameter, one step a frame. The run-time
 * state sits in the cache, apart from the authored fields. A persisted parameter ignores extra
 * targets and stores its base target.
 */
#include "modules/soundcontrol/SoundMixerParameter.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/soundcontrol/SoundConfig.h"
#include "modules/soundcontrol/SoundManager.h"
#include "modules/utilitycollection/SoundExtensionMethods.h"

#include <algorithm>
#include <cmath>
#include <limits>

MOODSLOPE_ASSET_NAMED(WispModules::SoundControl::SoundMixerParameter, "SoundMixerParameter")

namespace WispModules::SoundControl {

namespace {
constexpr float kMaximumVolume = 200.0f;
}

// With the prefix "sound" and the name "MusicVolume" this gives "sound-MusicVolume". The mixer is
// not part of the key, so persisted parameters of the same name share one stored value.
std::string SoundMixerParameter::settingsKey() const {
    return SoundConfig::instance()->playerPreferencesKey + "-" + parameterName;
}

// The default range of 0 to 0 turns every value of a non-volume parameter into 0, so such a
// parameter needs an authored range.
float SoundMixerParameter::Clamp(float v) const {
    if (isVolume) return std::clamp(v, 0.0f, kMaximumVolume);
    // Raised to the minimum first, then lowered to the maximum: a reversed range gives the maximum.
    return std::min(std::max(v, minimum), maximum);
}

// Tries the stored value first, then 1 for a volume, then whatever the mixer holds now. Value and
// target start equal, so nothing eases at start-up.
void SoundMixerParameter::CacheSetup() {
    ParameterCache& c = cache();
    c.targetValues.clear();
    engine::Settings& settings = engine::Settings::Default();
    const std::string key = settingsKey();
    if (persisted && settings.HasKey(key)) {
        // The NaN fallback fails the finite check. A stored volume of 250 would clamp to 200,
        // which differs from it, so it is rejected and the default used.
        const float stored = settings.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
        // A hand-edited or damaged file may hold text, an infinity or a number out of range.
        if (std::isfinite(stored) && Clamp(stored) == stored) {
            c.value = c.target = stored;
            onValueChanged.Raise(stored);
            WriteToMixer(stored);
            return;
        }
        engine::Log::Warning("Stored value of '{}' under '{}' is not a number in range: using the default",
                             name(), key);
    }
    if (isVolume) {
        c.value = c.target = 1.0f;
        onValueChanged.Raise(1.0f);
        WriteToMixer(1.0f);
        return;
    }
    // Stays 0 without a mixer. The value is only read here, as the mixer already holds it.
    float current = 0.0f;
    if (mixer) mixer->GetFloat(parameterName, current);
    c.value = c.target = current;
    onValueChanged.Raise(current);
}

void SoundMixerParameter::Apply(float v) {
    // Stored before the event is raised, so a listener that reads value() sees the new one.
    cache().value = v;
    onValueChanged.Raise(v);
    WriteToMixer(v);
}

// Only the mixer gets the converted volume; the cache, the event and the stored settings keep the
// linear one.
void SoundMixerParameter::WriteToMixer(float v) {
    if (!mixer) return;
    if (isVolume)
        UtilityCollection::SoundExtensionMethods::SetVolumeParameter(*mixer, parameterName, v);
    else
        mixer->SetFloat(parameterName, v);
}

void SoundMixerParameter::SetFloat(float v, bool isInstant) {
    // A NaN or infinity is dropped before it can reach the cache, the mixer or the settings.
    if (!std::isfinite(v)) return;
    v = Clamp(v);
    cache().target = v;
    if (instant || isInstant) Apply(v);
    if (!persisted) return;
    engine::Settings& settings = engine::Settings::Default();
    // The goal is stored, not the eased value, so the next start begins where the parameter was
    // heading. Without a runtime no later frame would write the file, hence the direct save.
    settings.SetFloat(settingsKey(), v);
    // A slider sets a value every frame it moves: the file is written once it rests.
    if (engine::Runtime::Exists())
        SoundManager::instance()->RequestSettingsSave();
    else
        settings.Save();
}

float SoundMixerParameter::DetermineTarget() {
    ParameterCache& c = cache();
    if (c.targetValues.empty() || persisted) return c.target;
    float result = c.target;
    for (const auto& t : c.targetValues) {
        switch (multiTargetMode) {
            case MultiTargetMode::multiplied:
                result *= t->value;
                break;
            case MultiTargetMode::lowest:
                result = std::min(result, t->value);
                break;
            case MultiTargetMode::highest:
                result = std::max(result, t->value);
                break;
            case MultiTargetMode::average:
                result += t->value;
                break;
        }
    }
    // The added 1 counts the base target, which the sum started from.
    if (multiTargetMode == MultiTargetMode::average) result /= static_cast<float>(c.targetValues.size() + 1);
    return result;
}

void SoundMixerParameter::UpdateParameter(float realDeltaTime) {
    if (instant) return;
    const float goal = DetermineTarget();
    float v = cache().value;
    if (v == goal) return;
    const float step = speed * realDeltaTime;
    // Landing exactly on the goal prevents overshoot and lets the equality test above end the
    // easing. At speed 2 and 0.1 s a frame, 0.5 reaches 1 through 0.7 and 0.9.
    v = std::abs(goal - v) <= step ? goal : v + (goal > v ? step : -step);
    Apply(v);
}

// The list shares ownership, so a caller that drops its pointer does not withdraw the target; only
// RemoveTarget or a new CacheSetup does.
std::shared_ptr<SoundMixerParameterTarget> SoundMixerParameter::AddTarget(float t, bool isInstant) {
    if (persisted)
        engine::Log::Warning(
            "WARNING: MultiTargetValue added to {}, which is persisted in player preferences. "
            "Value is added but ignored, you cannot use multi values when the parameter is "
            "saved and loaded.",
            name());
    auto target = std::make_shared<SoundMixerParameterTarget>();
    target->value = t;
    cache().targetValues.push_back(target);
    if (isInstant || instant) Apply(DetermineTarget());
    return target;
}

void SoundMixerParameter::RemoveTarget(const std::shared_ptr<SoundMixerParameterTarget>& target,
                                       bool isInstant) {
    auto& list = cache().targetValues;
    // Matched by pointer, not by value: two targets of 0.5 stay distinct, and removing one twice
    // does nothing the second time.
    auto it = std::find(list.begin(), list.end(), target);
    if (it == list.end()) return;
    list.erase(it);
    if (isInstant || instant) Apply(DetermineTarget());
}

void SoundMixerParameter::Reflect(engine::Reflector& r) {
    r.Field("mixer", mixer);
    r.Field("parameterName", parameterName);
    r.Field("isVolume", isVolume);
    r.Field("persisted", persisted);
    r.Field("instant", instant);
    r.Field("speed", speed);
    r.Field("minimum", minimum);
    r.Field("maximum", maximum);
    r.Field("multiTargetMode", multiTargetMode);
}

}  // namespace WispModules::SoundControl
