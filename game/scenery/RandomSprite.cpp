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
    std::vector<engine::Sprite*> choices;
    for (engine::Sprite* sprite : collection)
        if (sprite) choices.push_back(sprite);
    if (choices.empty()) return;
    renderer->sprite = choices[LooksHash(transform().position(), ++uses_) % choices.size()];
}
