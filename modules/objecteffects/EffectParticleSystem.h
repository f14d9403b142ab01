#pragma once
// Multiplier profiles on a particle system: each profile scales some of the system's
// multipliers (speed, size, lifetime, rate...) and tints its start colour, by a fill that moves
// toward the reaction's value. Profiles at fill 0 leave the system as authored; active ones
// multiply their factors. Completes when every fill has arrived.

#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/EnumNames.h"
#include "modules/dynamicvariables/ColorSetting.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"

#include <vector>

namespace WispModules::ObjectEffects {

/// What a profile setting scales. Our particles are flat with one size and one turn, so the
/// per-axis sizes and turns scale that one size (turn); start delay and rate over distance do
/// not exist for them and are left alone.
enum class EffectParticleSystemMultiplier {
    startSpeed = 0,
    startSize = 1,
    startSizeX = 2,
    startSizeY = 3,
    startSizeZ = 4,
    startRotation = 5,
    startRotationX = 6,
    startRotationY = 7,
    startRotationZ = 8,
    startLifetime = 9,
    startDelay = 10,
    gravityModifier = 11,
    rateOverDistance = 12,
    rateOverTime = 13,
    shapeScale = 14,
};

class EffectParticleSystemProfileSetting {
public:
    EffectParticleSystemMultiplier setting = EffectParticleSystemMultiplier::startSpeed;
    /// The factor at a fill of 1.
    float multiplier = 1.0f;
    void Reflect(engine::Reflector& r);
};

class EffectParticleSystemProfile {
public:
    DynamicVariables::LerpMoveValue speed;
    DynamicVariables::ColorSetting color;
    std::vector<EffectParticleSystemProfileSetting> settings;
    void Reflect(engine::Reflector& r);
};

class EffectParticleSystemReaction : public EffectReaction {
public:
    int profileIndex = 0;
    /// The profile's fill at a multiplier of 1 (and 1 − value at 0).
    float value = 1.0f;
    bool instant = false;
    void Reflect(engine::Reflector& r);
};

class EffectParticleSystemSettings : public EffectSettingsProgress<EffectParticleSystemReaction> {
public:
    std::vector<EffectParticleSystemProfile> profiles;
    /// A reaction leaves the other profiles where they head; without it they head for 0.
    bool overlap = false;
    void Reflect(engine::Reflector& r);
};

class EffectParticleSystemVR
    : public EffectSettingsReference<
          EffectParticleSystemSettings,
          EffectAssetOf<EffectParticleSystemSettings, EffectParticleSystemReaction>> {};

class EffectParticleSystem : public EffectBehaviour<EffectParticleSystemSettings,
                                                    EffectParticleSystemReaction, EffectParticleSystemVR> {
public:
    /// One per profile of the settings.
    struct ProfileOperator {
        std::size_t profile = 0;
        float target = 0.0f;
        float fill = 0.0f;
        /// The profile's colour at this operator's fill.
        DynamicVariables::ColorSetting color;
        bool atTarget() const { return target == fill; }
    };

    /// Found on the object or below it, added when missing.
    engine::Ref<engine::ParticleSystem> particles;
    /// The system as authored, indexed by multiplier.
    float baseValues[15] = {};
    engine::Color baseColor{1.0f};
    float baseShapeScale = 1.0f;
    std::vector<ProfileOperator> operators;

    void Refresh() override { Write(); }
    void Update() override;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectParticleSystemReaction& reaction, float multiplier,
                                bool instant) override;

private:
    bool AllAtTarget() const;
    /// The product of 1 + (multiplier − 1) × fill over every active profile setting naming `m`.
    float Factor(EffectParticleSystemMultiplier m) const;
    /// The base value of `m` scaled by every active profile that names it.
    float ProfileSetting(EffectParticleSystemMultiplier m) const;
    /// One field of our particles that several multipliers stand for: scaled by all of them.
    float FieldValue(std::initializer_list<EffectParticleSystemMultiplier> aliases) const;
    void RebuildColors();
    void Write();
    std::vector<const DynamicVariables::ColorSetting*> colorSettings_;
};

class EffectParticleSystemAsset
    : public EffectAssetFor<EffectParticleSystem, EffectParticleSystemSettings, EffectParticleSystemReaction,
                            EffectParticleSystemVR> {};

}  // namespace WispModules::ObjectEffects

MOODSLOPE_ENUM_NAMES(WispModules::ObjectEffects::EffectParticleSystemMultiplier, "startSpeed", "startSize",
                     "startSizeX", "startSizeY", "startSizeZ", "startRotation", "startRotationX",
                     "startRotationY", "startRotationZ", "startLifetime", "startDelay", "gravityModifier",
                     "rateOverDistance", "rateOverTime", "shapeScale");
