#include "game/scenery/ConstantWiggle.h"

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeReset.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/scenery/LooksRandom.h"
#include "game/weather/WeatherController.h"
#include "game/world/ViewCulling.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

MOODSLOPE_COMPONENT(ConstantWiggle)

// How far the sway of one kind of tree has gone: the sum over frames of each frame's step times
// the frequency factor of that kind's curve at the frame's weather. Kept once for all trees of
// the kind (a template's trees share their curve), so a tree that rested out of the view takes
// up what the frames gone by would have added to its phase, the weather's changes included.
struct ConstantWiggle::SwayClock {
    engine::AnimationCurve curve;
    std::int64_t frame = -1;
    double untilLastFrame = 0.0;
    double untilThisFrame = 0.0;
    float intensity = std::numeric_limits<float>::quiet_NaN();
    float factor = 1.0f;
};

// A curve's value at the intensity last asked for, worked out once for every tree that has the
// curve: the weather moves a little nearly every frame, and two curve lookups for every tree
// and tuft on screen each frame were a good part of the ride's time.
struct ConstantWiggle::CurveAtIntensity {
    engine::AnimationCurve curve;
    float intensity = std::numeric_limits<float>::quiet_NaN();
    float value = 1.0f;
    float At(float i) {
        if (i != intensity) {
            intensity = i;
            value = curve.Evaluate(i);
        }
        return value;
    }
};

namespace {
std::vector<std::unique_ptr<ConstantWiggle::SwayClock>>& Clocks() {
    static std::vector<std::unique_ptr<ConstantWiggle::SwayClock>> clocks;
    return clocks;
}
std::vector<std::unique_ptr<ConstantWiggle::CurveAtIntensity>>& Curves() {
    static std::vector<std::unique_ptr<ConstantWiggle::CurveAtIntensity>> curves;
    return curves;
}
// The shared value of `curve`, made on first use.
ConstantWiggle::CurveAtIntensity& CurveLike(const engine::AnimationCurve& curve) {
    for (auto& shared : Curves())
        if (shared->curve == curve) return *shared;
    Curves().push_back(std::make_unique<ConstantWiggle::CurveAtIntensity>());
    Curves().back()->curve = curve;
    return *Curves().back();
}
}  // namespace

MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("sway clocks", [] {
    Clocks().clear();
    Curves().clear();
})

ConstantWiggle::SwayClock& ConstantWiggle::FindClock() {
    for (auto& clock : Clocks())
        if (clock->curve == frequencyPerWeatherIntensity) return *(clock_ = clock.get());
    Clocks().push_back(std::make_unique<SwayClock>());
    clock_ = Clocks().back().get();
    clock_->curve = frequencyPerWeatherIntensity;
    return *clock_;
}

void ConstantWiggle::AdvanceClock(SwayClock& clock, float intensity) {
    if (clock.frame == engine::Time::frameCount()) return;
    clock.frame = engine::Time::frameCount();
    clock.untilLastFrame = clock.untilThisFrame;
    if (intensity != clock.intensity) {
        clock.intensity = intensity;
        clock.factor = clock.curve.Evaluate(intensity);
    }
    clock.untilThisFrame += static_cast<double>(engine::Time::deltaTime()) * clock.factor;
}

void ConstantWiggle::Reflect(engine::Reflector& r) {
    r.Field("wiggle", wiggle);
    r.Field("frequencyPerWeatherIntensity", frequencyPerWeatherIntensity);
    r.Field("strengthPerWeatherIntensity", strengthPerWeatherIntensity);
}

void ConstantWiggle::Awake() {
    originalFrequency = wiggle.frequency.value;
    originalStrength = wiggle.strength.value;
    ResetPhase();
}

// The trees resting out of the view. Walked once after the updates: a resting tree costs one
// entry of a short array each frame instead of a call into it, and its kind's clock runs on
// here while no tree of the kind is awake to wind it.
class ConstantWiggle::Rests final : public engine::RuntimeSystem {
public:
    void Add(ConstantWiggle& tree) {
        tree.restSlot_ = static_cast<int>(entries_.size());
        entries_.push_back({&tree, &tree.Clock(), tree.viewChecks_, engine::Time::frameCount()});
    }
    void Remove(ConstantWiggle& tree) {
        Entry& entry = entries_[static_cast<std::size_t>(tree.restSlot_)];
        tree.viewChecks_ = entry.checks;  // it goes on asking the view at its own frames
        entry.tree = nullptr;
        tree.restSlot_ = -1;
        ++gaps_;
    }
    void AfterUpdate() override {
        const std::int64_t frame = engine::Time::frameCount();
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            // A tree that lay down in this frame's updates has counted and wound its clock.
            if (!entry.tree || entry.since == frame) continue;
            if (entry.clock->frame != frame) AdvanceClock(*entry.clock, entry.tree->WeatherIntensity());
            // The view is asked every eighth frame, at a different frame for each tree, as an
            // awake tree asks it.
            if ((++entry.checks & 7u) != 0u) continue;
            ConstantWiggle* tree = entry.tree;
            if (!ViewCulling::InView(*tree, tree->transform().position())) continue;
            Remove(*tree);  // leaves a gap here; nothing is added during the walk
            tree->Wake();
        }
        if (gaps_ * 2 > entries_.size()) Compact();
    }

private:
    struct Entry {
        ConstantWiggle* tree;
        SwayClock* clock;
        unsigned checks;
        std::int64_t since;
    };
    void Compact() {
        std::size_t out = 0;
        for (const Entry& entry : entries_) {
            if (!entry.tree) continue;
            entry.tree->restSlot_ = static_cast<int>(out);
            entries_[out++] = entry;
        }
        entries_.resize(out);
        gaps_ = 0;
    }
    std::vector<Entry> entries_;
    std::size_t gaps_ = 0;
};

void ConstantWiggle::OnEnable() {
    weatherLooked_ = false;  // a pooled object may come back in another scene
    frequencyAt_ = nullptr;  // and its curves may have been set anew
    strengthAt_ = nullptr;
    clock_ = nullptr;
    resting_ = false;
    ResetPhase();
}

void ConstantWiggle::OnDisable() {
    // Pooled while resting: it comes back awake.
    if (restSlot_ >= 0)
        if (auto* rests = engine::Runtime::Current().FindSystem<Rests>()) rests->Remove(*this);
    SetFrameCallinsSuspended(false);
}

void ConstantWiggle::ResetPhase() {
    // Neighbours must not sway in step.
    wiggle.Reset(6.2831853f * LooksRandom(transform().position(), ++uses_));
}

float ConstantWiggle::WeatherIntensity() {
    // Looked up once, and its handle resolved once a call: every tree and tuft sways each frame.
    const WeatherController* weather = weather_.Get();
    if (!weather && !weatherLooked_) {
        weatherLooked_ = true;
        if (WeatherController::Exists(*this)) weather_ = WeatherController::GetInstance(*this);
        weather = weather_.Get();
    }
    return weather ? weather->intensity() : 0.0f;
}

void ConstantWiggle::Update() {
    const float i = WeatherIntensity();
    SwayClock& clock = Clock();
    AdvanceClock(clock, i);

    // Out of sight the sway rests, its frame call-ins suspended, and its kind's clock runs on:
    // the frame it shows again takes up the time gone by in one step and looks as if it had
    // swayed all along. The view is asked every eighth frame, at a different frame for each
    // object: its edge moves less than the culling's margin meanwhile.
    if ((++viewChecks_ & 7u) == 0u && !ViewCulling::InView(*this, transform().position())) {
        resting_ = true;
        restingFrom_ = clock.untilLastFrame;
        engine::Runtime::Current().System<Rests>().Add(*this);
        SetFrameCallinsSuspended(true);
        return;
    }
    Sway(i, false);
}

void ConstantWiggle::Wake() {
    resting_ = false;
    SetFrameCallinsSuspended(false);
    const float i = WeatherIntensity();
    AdvanceClock(Clock(), i);  // wound already, unless the clock's kind changed meanwhile
    Sway(i, true);
}

void ConstantWiggle::Sway(float i, bool catchUp) {
    if (!frequencyAt_) {
        frequencyAt_ = &CurveLike(frequencyPerWeatherIntensity);
        strengthAt_ = &CurveLike(strengthPerWeatherIntensity);
    }
    wiggle.frequency.value = originalFrequency * frequencyAt_->At(i);
    wiggle.strength.value = originalStrength * strengthAt_->At(i);
    if (catchUp) {
        // This frame's step is in the clock too.
        wiggle.x += originalFrequency * static_cast<float>(Clock().untilThisFrame - restingFrom_);
        wiggle.Update(0.0f);
    } else {
        wiggle.Update(engine::Time::deltaTime());
    }
    transform().SetLocalRotationZ(wiggle.value);
}
