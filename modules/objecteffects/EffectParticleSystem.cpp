/*
 * Scales and tints a particle system through one operator per profile. Set-up records the system's
 * authored values, a reaction gives the operators their targets, and Update moves the fills there.
 * Write then derives the driven fields afresh from the recorded values and the current fills, so
 * nothing accumulates from frame to frame. The component runs while some fill is away from its
 * target and reports completion once they have arrived.
 */
#include "modules/objecteffects/EffectParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

using M = EffectParticleSystemMultiplier;

void EffectParticleSystemProfileSetting::Reflect(engine::Reflector& r) {
    r.Field("setting", setting);
    r.Field("multiplier", multiplier);
}

void EffectParticleSystemProfile::Reflect(engine::Reflector& r) {
    r.Field("speed", speed);
    r.Field("color", color);
    r.Field("settings", settings);
}

void EffectParticleSystemReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("profileIndex", profileIndex);
    r.Field("value", value);
    r.Field("instant", instant);
}

void EffectParticleSystemSettings::Reflect(engine::Reflector& r) {
    EffectSettingsProgress::Reflect(r);
    r.Field("profiles", profiles);
    r.Field("overlap", overlap);
}

void EffectParticleSystem::OnSetupSettings() {
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), particles, true, true);
    const auto& main = particles->main;
    // Entries not filled in below stay at 1, the neutral base. Shape scale relies on this: its
    // real base is the radius kept in baseShapeScale, and Write multiplies the two.
    for (float& v : baseValues) v = 1.0f;
    baseValues[static_cast<int>(M::startSpeed)] = main.startSpeedMultiplier;
    for (M m : {M::startSize, M::startSizeX, M::startSizeY, M::startSizeZ})
        baseValues[static_cast<int>(m)] = main.startSizeMultiplier;
    for (M m : {M::startRotation, M::startRotationX, M::startRotationY, M::startRotationZ})
        baseValues[static_cast<int>(m)] = main.startRotationMultiplier;
    baseValues[static_cast<int>(M::startLifetime)] = main.startLifetimeMultiplier;
    baseValues[static_cast<int>(M::gravityModifier)] = main.gravityModifier;
    baseValues[static_cast<int>(M::rateOverTime)] = particles->emission.rateOverTimeMultiplier;
    baseColor = main.startColor;
    baseShapeScale = particles->shape.radius;
    const auto& profiles = typedSettings()->profiles;
    operators.assign(profiles.size(), {});
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        operators[i].profile = i;
        operators[i].color = profiles[i].color;
        // The copied colour starts at fill 0 like its operator, whatever fill the settings carry,
        // so no profile tints before a reaction.
        operators[i].color.fill = 0.0f;
    }
}

void EffectParticleSystem::TriggerReactionEffects(const EffectParticleSystemReaction& reaction,
                                                  float multiplier, bool instant) {
    const EffectParticleSystemSettings* s = typedSettings();
    if (!s || !hasSetupSettings) return CompleteEffect();
    if (reaction.profileIndex < 0 || reaction.profileIndex >= static_cast<int>(operators.size())) {
        engine::Log::Error("Effect ParticleSystem reaction {} profile index out of bounds!",
                           gameObject().name());
        return CompleteEffect();
    }
    const float v = reaction.value;
    // Multiplier 1 gives the reaction's value and 0 gives its complement, with a straight line
    // between. For a value of 0.8, multiplier 1 gives 0.8, 0.5 gives 0.5 and 0 gives 0.2.
    const float t = (1.0f - v) + multiplier * (2.0f * v - 1.0f);
    bool away = false;
    for (std::size_t i = 0; i < operators.size(); ++i) {
        ProfileOperator& op = operators[i];
        const bool indexed = static_cast<int>(i) == reaction.profileIndex;
        if (!indexed && s->overlap) continue;
        op.target = indexed ? t : 0.0f;
        // Setting the fill equal to the target makes atTarget true, so a jump does not count as
        // being away and the reaction can complete within this call.
        if (instant || reaction.instant) op.color.fill = op.fill = op.target;
        away = away || !op.atTarget();
    }
    if (instant || reaction.instant) {
        RebuildColors();
        Write();
    }
    // Running depends on all operators, completion only on those this reaction aimed. With
    // overlap, a reaction whose profile is already at its target completes at once while the
    // component goes on ticking for another profile still on its way.
    SetRunning(!AllAtTarget());
    if (!away) CompleteEffect();
}

void EffectParticleSystem::Update() {
    const EffectParticleSystemSettings* s = typedSettings();
    if (!s || !hasSetupSettings || !particles) return;
    RebuildColors();
    // Taken before the fills move. Checked afterwards, the frame of arrival would look like rest,
    // and its last write and the completion would be skipped.
    const bool wasMoving = !AllAtTarget();
    const float dt = deltaTime();
    for (ProfileOperator& op : operators) {
        if (op.profile >= s->profiles.size()) continue;
        op.fill = s->profiles[op.profile].speed.Move(op.fill, op.target, dt);
        op.color.fill = op.fill;
    }
    if (!wasMoving) return;
    Write();
    if (AllAtTarget()) {
        SetRunning(false);
        CompleteEffect();
    }
}

// Arrival is exact equality without a tolerance, so a fill has to land precisely on its target to
// end the motion. With no operators the answer is true.
bool EffectParticleSystem::AllAtTarget() const {
    for (const ProfileOperator& op : operators)
        if (!op.atTarget()) return false;
    return true;
}

float EffectParticleSystem::Factor(M m) const {
    const EffectParticleSystemSettings* s = typedSettings();
    float factor = 1.0f;
    if (!s) return factor;
    for (const ProfileOperator& op : operators) {
        if (op.fill <= 0.0f || op.profile >= s->profiles.size()) continue;
        // A multiplier of 3 at fill 0.5 contributes 2, and another of 0.5 at fill 1 contributes
        // 0.5, so together they leave the value unchanged. A profile naming the same setting twice
        // applies both entries.
        for (const EffectParticleSystemProfileSetting& setting : s->profiles[op.profile].settings)
            if (setting.setting == m) factor *= 1.0f + (setting.multiplier - 1.0f) * op.fill;
    }
    return factor;
}

float EffectParticleSystem::ProfileSetting(M m) const {
    return baseValues[static_cast<int>(m)] * Factor(m);
}

float EffectParticleSystem::FieldValue(std::initializer_list<M> aliases) const {
    float value = baseValues[static_cast<int>(*aliases.begin())];
    for (M m : aliases) value *= Factor(m);
    return value;
}

// The list holds addresses inside operators, so it must be rebuilt whenever that vector is
// reassigned or resized, before the next Write reads it.
void EffectParticleSystem::RebuildColors() {
    colorSettings_.clear();
    for (const ProfileOperator& op : operators) colorSettings_.push_back(&op.color);
}

void EffectParticleSystem::Write() {
    if (!particles) return;
    auto& main = particles->main;
    main.startColor = DynamicVariables::ColorSetting::Combine(baseColor, colorSettings_);
    main.startSpeedMultiplier = ProfileSetting(M::startSpeed);
    main.startSizeMultiplier = FieldValue({M::startSize, M::startSizeX, M::startSizeY, M::startSizeZ});
    main.startRotationMultiplier =
        FieldValue({M::startRotation, M::startRotationX, M::startRotationY, M::startRotationZ});
    main.startLifetimeMultiplier = ProfileSetting(M::startLifetime);
    main.gravityModifier = ProfileSetting(M::gravityModifier);
    particles->emission.rateOverTimeMultiplier = ProfileSetting(M::rateOverTime);
    particles->shape.radius = baseShapeScale * ProfileSetting(M::shapeScale);
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectParticleSystem, "EffectParticleSystem")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectParticleSystemAsset, "EffectParticleSystemAsset")
