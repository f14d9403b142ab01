#pragma once
// The generic bases of effect kinds. S is the kind's settings, R its reaction, VR its settings
// reference. EffectBehaviourInstant plays its reactions and never makes a caller wait;
// EffectBehaviour runs a reaction over time and reports its end with CompleteEffect().

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "modules/objecteffects/EffectBehaviourSettings.h"

namespace WispModules::ObjectEffects {

template <class S, class R, class VR>
class EffectBehaviourInstant : public EffectBehaviourSettings {
public:
    /// Authored, or bound to an asset by the controller.
    VR settings;
    /// The reaction being played is the last one of the list that answers the event.
    bool isLastReaction = false;

    EffectSettings* settingsValue() const override { return settings.value(); }
    S* typedSettings() const { return settings.value(); }

    int TriggerEffects(EffectEventType* eventType, EffectHit onDone, float multiplier,
                       bool instant) override {
        (void)onDone;
        TriggerReactions(eventType, multiplier, instant);
        return 0;
    }

    /// Plays every reaction that answers `eventType`, in list order.
    void TriggerReactions(EffectEventType* eventType, float multiplier, bool instant) {
        S* s = typedSettings();
        int count = 0;
        if (s && eventType)
            for (const R& reaction : s->reactions)
                if (reaction.eventType == eventType) ++count;
        if (count == 0) {
            isLastReaction = true;
            return;
        }
        int i = 0;
        for (const R& reaction : s->reactions) {
            if (reaction.eventType != eventType) continue;
            isLastReaction = ++i == count;
            TriggerReactionEffects(reaction, multiplier, instant);
        }
    }

    void Reflect(engine::Reflector& r) override { r.Field("settings", settings); }

protected:
    void OnSetup() override {
        ReportDanglingSettings(settings.useVariable && !settings.contentObject);
        EffectBehaviourSettings::OnSetup();
    }
    virtual void TriggerReactionEffects(const R& reaction, float multiplier, bool instant) {
        (void)reaction, (void)multiplier, (void)instant;
    }
};

template <class S, class R, class VR>
class EffectBehaviour : public EffectBehaviourInstant<S, R, VR> {
public:
    using Base = EffectBehaviourInstant<S, R, VR>;

    /// The waiter of the reaction in progress, if any.
    EffectHit doneCallback;

    int TriggerEffects(EffectEventType* eventType, EffectHit onDone, float multiplier,
                       bool instant) override {
        const S* s = this->typedSettings();
        // An event this effect does not answer changes nothing: a running reaction keeps its waiter.
        if (!s || !s->Answers(eventType)) return 0;
        if (!s->excludeCallback) {
            // Superseded: its waiter is released now.
            EffectHit superseded = doneCallback;
            doneCallback = onDone;
            superseded();
        }
        this->TriggerReactions(eventType, multiplier, instant);
        return s->excludeCallback ? 0 : 1;
    }

    /// Destroyed mid-reaction: whoever waits on it is released.
    void OnDestroy() override {
        Base::OnDestroy();
        this->isLastReaction = true;
        CompleteEffect();
    }

protected:
    /// Kinds that do nothing over time are done at once.
    void TriggerReactionEffects(const R& reaction, float multiplier, bool instant) override {
        (void)reaction, (void)multiplier, (void)instant;
        CompleteEffect();
    }
    /// The reaction reached its end: the caller that waits on it is released (only after the
    /// last reaction of the list that answered the event).
    void CompleteEffect() override {
        if (!this->isLastReaction) return;
        EffectHit done = doneCallback;
        doneCallback = {};
        done();
    }
};

}  // namespace WispModules::ObjectEffects
