#pragma once
// Gives its sprite renderer a random sprite from a collection each time the object is enabled,
// so one pooled template shows several pictures.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

class RandomSprite final : public engine::Component {
public:
    /// The renderer to change; found on this object when not authored.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<engine::Sprite*> collection;

    /// An even pick from the collection (empty entries skipped); nothing when it is empty.
    void Randomize();

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnEnable() override { Randomize(); }

private:
    unsigned uses_ = 0;
};
