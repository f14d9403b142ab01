#pragma once
// Spawns a pooled object at (or under) its object once per reaction: a puff of snow on a
// landing, a spark on a press. Never makes a caller wait.

#include "engine/assets/Prefab.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"

namespace WispModules::ObjectEffects {

class EffectSpawnReaction : public EffectReaction {
public:
    /// A template whose root is a pool object ("templates/puff").
    engine::Prefab* spawnObject = nullptr;
    engine::Vector3 offset{0.0f};
    /// Degrees.
    engine::Vector3 eulerOffset{0.0f};
    bool spawnIfInstant = false;
    void Reflect(engine::Reflector& r);
};

class EffectSpawnSettings : public EffectSettingsOf<EffectSpawnReaction> {
public:
    /// Offset and size follow this object's world scale.
    bool matchScale = false;
    /// The fired multiplier scales the spawned object.
    bool multiplierScale = false;
    void Reflect(engine::Reflector& r);
};

class EffectSpawnVR
    : public EffectSettingsReference<EffectSpawnSettings,
                                     EffectAssetOf<EffectSpawnSettings, EffectSpawnReaction>> {};

class EffectSpawn : public EffectBehaviourInstant<EffectSpawnSettings, EffectSpawnReaction, EffectSpawnVR> {
public:
    /// Authored: spawn as a child of this object.
    bool parentSpawnToMe = false;
    void Reflect(engine::Reflector& r) override;

protected:
    void TriggerReactionEffects(const EffectSpawnReaction& reaction, float multiplier, bool instant) override;
};

class EffectSpawnAsset
    : public EffectAssetFor<EffectSpawn, EffectSpawnSettings, EffectSpawnReaction, EffectSpawnVR> {};

}  // namespace WispModules::ObjectEffects
