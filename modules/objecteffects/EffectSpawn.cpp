/*
 * Places one pooled object per fired reaction, working out its position, turn and size from the
 * reaction, the settings and this object's transform. The parentSpawnToMe flag chooses between a
 * child of this object and a free object in the world.
 */
#include "modules/objecteffects/EffectSpawn.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectSpawnReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("spawnObject", spawnObject);
    r.Field("offset", offset);
    r.Field("eulerOffset", eulerOffset);
    r.Field("spawnIfInstant", spawnIfInstant);
}

void EffectSpawnSettings::Reflect(engine::Reflector& r) {
    EffectSettingsOf::Reflect(r);
    r.Field("matchScale", matchScale);
    r.Field("multiplierScale", multiplierScale);
}

void EffectSpawn::Reflect(engine::Reflector& r) {
    EffectBehaviourInstant::Reflect(r);
    r.Field("parentSpawnToMe", parentSpawnToMe);
}

void EffectSpawn::TriggerReactionEffects(const EffectSpawnReaction& reaction, float multiplier,
                                         bool instant) {
    namespace pool = ObjectPooling::PoolObjectExtensionMethods;
    const EffectSpawnSettings* s = typedSettings();
    if (!s || !reaction.spawnObject || (instant && !reaction.spawnIfInstant)) return;
    ObjectPooling::IPoolObject* source = pool::SourceOf(*reaction.spawnObject);
    if (!source) return;  // logged by the pool
    engine::Transform& me = transform();
    const engine::Vector3 worldScale = me.lossyScale();
    // With matchScale, an offset of (1, 0, 0) on an object of world scale 2 becomes (2, 0, 0), and
    // the spawn's own scale starts at 2.
    const engine::Vector3 offset = s->matchScale ? reaction.offset * worldScale : reaction.offset;
    engine::Vector3 scale = s->matchScale ? worldScale : engine::Vector3(1.0f);
    // Applied on top of matchScale: a world scale of 2 and a multiplier of 0.5 give 1. The offset
    // is left alone, so a weak fire spawns a smaller object at the same place.
    if (s->multiplierScale) scale *= multiplier;
    const engine::Quaternion turn = engine::QuaternionEuler(reaction.eulerOffset);
    if (parentSpawnToMe) {
        pool::CreateObject(*source, me.rotation() * offset, turn, scale, &me, false);
    } else {
        // With no parent to supply the pose, this object's position and rotation are worked in
        // here; its rotation goes on the left, so eulerOffset acts in the object's own axes.
        pool::CreateObject(*source, me.position() + me.rotation() * offset, me.rotation() * turn, scale,
                           nullptr, false);
    }
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectSpawn, "EffectSpawn")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectSpawnAsset, "EffectSpawnAsset")
