#pragma once
// The base of every effect component: set up once (at creation, or earlier when a fire reaches
// its effect object first), it hooks itself into its effect object's cache and answers the
// events fired there through TriggerEffects.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "modules/objecteffects/EffectHit.h"
#include "modules/utilitycollection/Enums.h"

namespace WispModules::ObjectEffects {

class EffectEventType;

class EffectBehaviourBase : public engine::Component {
public:
    bool hasSetup = false;
    /// Interface objects tick with the interface delta time, all others with the scaled one.
    UtilityCollection::TimeType useTimeScale = UtilityCollection::TimeType::deltaTime;
    /// The object whose cache holds this component's hook.
    engine::Ref<engine::GameObject> effectObject;

    /// Seconds of this frame in this component's time.
    float deltaTime() const;

    /// Runs once; safe to call any time after creation.
    void Setup();
    /// Answers one fired event; returns how many completions (0 or 1) the caller should wait
    /// for, each delivered through `onDone`.
    virtual int TriggerEffects(EffectEventType* eventType, EffectHit onDone, float multiplier, bool instant) {
        (void)eventType, (void)onDone, (void)multiplier, (void)instant;
        return 0;
    }
    /// Applies the current value again.
    virtual void Refresh() {}

    void Awake() override { Setup(); }
    void OnDestroy() override;

protected:
    virtual void OnSetup() {}
    /// Keeps the count of effects running over time (the run's stats) in step.
    void SetRunning(bool isRunning);

private:
    bool running_ = false;
    const engine::GameObject* hookedAt_ = nullptr;
};

}  // namespace WispModules::ObjectEffects
