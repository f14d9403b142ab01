/*
 * Picks one of the collection's non-null sprites by hashing the object's world position with a
 * count of its uses. Each enabling runs the pick, which relies on Awake having looked up the
 * renderer; without one nothing changes.
 */
#include "game/scenery/RandomSprite.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenery/LooksRandom.h"

MOODSLOPE_COMPONENT(RandomSprite)

void RandomSprite::Reflect(engine::Reflector& r) {
    r.Field("spriteRenderer", spriteRenderer);
    r.Field("collection", collection);
}

void RandomSprite::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void RandomSprite::Randomize() {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    // The sprites that exist, counted and then walked to the one drawn: no list of them
    // built for every hand-out.
    std::size_t choices = 0;
    for (engine::Sprite* sprite : collection)
        if (sprite) ++choices;
    if (choices == 0) return;
    // Counting up before the hash gives a new draw even at the same place. A hash of 11 with 4
    // choices makes pick 3, so three sprites are passed over and the fourth shows.
    std::size_t pick = LooksHash(transform().position(), ++uses_) % choices;
    for (engine::Sprite* sprite : collection) {
        if (!sprite) continue;
        if (pick-- == 0) {
            renderer->sprite = sprite;
            return;
        }
    }
}
