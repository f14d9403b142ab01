#include "game/scenery/RandomSprite.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <bit>
#include <cstdint>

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
    std::vector<engine::Sprite*> choices;
    for (engine::Sprite* sprite : collection)
        if (sprite) choices.push_back(sprite);
    if (choices.empty()) return;
    // A looks-only choice: it is hashed from where the object stands and how often it has been
    // used instead of drawn from the shared generator, so how many objects were made before
    // (pools filled by an earlier ride) never shifts the hills a seed gives.
    const engine::Vector3 p = transform().position();
    std::uint32_t h = std::bit_cast<std::uint32_t>(p.x) * 0x9E3779B1u ^
                      std::bit_cast<std::uint32_t>(p.z) * 0x85EBCA77u ^ ++uses_ * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    renderer->sprite = choices[h % choices.size()];
}
