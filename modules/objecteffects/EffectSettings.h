#pragma once
// Settings and reactions of effect kinds. A kind's settings list its reactions; each reaction
// answers one event type. Settings live inline on a component or, shared by many objects, in
// an effect asset.

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "modules/objecteffects/EffectEventType.h"

#include <string_view>
#include <vector>

namespace WispModules::ObjectEffects {

/// The base of every reaction: the event it answers. Authored as a packaged event type path,
/// "resources/EffectEventTypes/ET-Appearing".
class EffectReaction {
public:
    EffectEventType* eventType = nullptr;
    void Reflect(engine::Reflector& r) { r.Field("eventType", eventType); }
};

/// The base of all settings; a controller keys its components by the settings object in use.
class EffectSettings {
public:
    virtual ~EffectSettings() = default;
    /// Logs each reaction that answers no event (absent or dangling reference), naming
    /// `owner` and the field; such reactions are skipped by every fire.
    virtual void ReportUnanswerable(std::string_view owner) const = 0;
};

/// Settings with a list of reactions of kind R.
template <class R>
class EffectSettingsOf : public EffectSettings {
public:
    std::vector<R> reactions;

    /// The first reaction that answers `eventType`, or nullptr.
    const R* TriggerEffect(const EffectEventType* eventType, float multiplier = 1.0f) const {
        (void)multiplier;
        for (const R& reaction : reactions)
            if (eventType && reaction.eventType == eventType) return &reaction;
        return nullptr;
    }
    bool Answers(const EffectEventType* eventType) const { return TriggerEffect(eventType) != nullptr; }

    void ReportUnanswerable(std::string_view owner) const override {
        for (std::size_t i = 0; i < reactions.size(); ++i)
            if (!reactions[i].eventType)
                engine::Log::Warning(
                    "{}: reactions[{}].eventType names no event type; that reaction is skipped", owner, i);
    }
    void Reflect(engine::Reflector& r) { r.Field("reactions", reactions); }
};

/// Settings of kinds that run a reaction over time.
template <class R>
class EffectSettingsProgress : public EffectSettingsOf<R> {
public:
    /// This effect never makes callers wait.
    bool excludeCallback = false;
    void Reflect(engine::Reflector& r) {
        EffectSettingsOf<R>::Reflect(r);
        r.Field("excludeCallback", excludeCallback);
    }
};

}  // namespace WispModules::ObjectEffects
