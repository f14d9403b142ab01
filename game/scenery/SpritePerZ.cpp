/*
 * Picks a sprite by the object's distance from z = 0 and may mirror the object through the sign of
 * its local x scale. Awake has to run before the first ObjectCreated, because it saves the
 * authored sprite that ObjectCreated may replace.
 */
#include "game/scenery/SpritePerZ.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenery/LooksRandom.h"

#include <cmath>

MOODSLOPE_COMPONENT(SpritePerZ)

void SpritePerZ::Reflect(engine::Reflector& r) {
    r.Field("spriteRenderer", spriteRenderer);
    r.Field("range", range);
    r.Field("offRangeSprite", offRangeSprite);
    r.Field("randomFlipped", randomFlipped);
}

void SpritePerZ::Awake() {
    // Only the direct parent is asked; when it has no SpritePerZ, this object decides its own
    // mirroring.
    if (const engine::Transform* parent = transform().parent())
        parentSprite = parent->gameObject().GetComponent<SpritePerZ>();
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (const engine::SpriteRenderer* renderer = spriteRenderer.Get()) defaultSprite = renderer->sprite;
}

void SpritePerZ::ObjectCreated(WispModules::ObjectPooling::IPoolObject&) {
    const engine::Vector3 p = transform().position();
    // With range 10, z = -9.9 keeps the default sprite and z = 10 takes the other. Without an
    // off-range sprite the default shows at every depth.
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->sprite = std::abs(p.z) < range || !offRangeSprite ? defaultSprite : offRangeSprite;
    if (parentSprite || !randomFlipped) return;
    // Set, not toggled: a part whose pose the pool does not reset must not flip back and forth.
    engine::Vector3 s = transform().localScale();
    s.x = LooksRandom(p, ++uses_) >= 0.5f ? -std::abs(s.x) : std::abs(s.x);
    transform().SetLocalScale(s);
}
