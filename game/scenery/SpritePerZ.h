#pragma once
// Chooses a pooled object's picture by its depth each time the pool hands it out: the
// authored sprite near the rider's plane, a simpler one (a hazy silhouette) when it stands on a
// far ground layer. The topmost one of an object may also mirror it at random; those below
// follow their parent, so every part of one object faces the same way.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "modules/objectpooling/PoolInterfaces.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class SpritePerZ final : public engine::Component, public WispModules::ObjectPooling::IPoolAttachment {
public:
    /// The SpritePerZ on the parent object, if any (found when it wakes).
    engine::Ref<SpritePerZ> parentSprite;
    /// The renderer it changes; found on this object when not authored.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// World |z| below which the default sprite shows.
    float range = 10.0f;
    engine::Sprite* offRangeSprite = nullptr;
    /// Without a parent SpritePerZ: mirror the object in x half of the time.
    bool randomFlipped = false;
    /// The renderer's sprite when it woke.
    engine::Sprite* defaultSprite = nullptr;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;

    /// Copying and returning leave the choice alone; it is made when handed out.
    void Copy(WispModules::ObjectPooling::IPoolAttachment&) override {}
    void ObjectCreated(WispModules::ObjectPooling::IPoolObject& poolObj) override;
    void ObjectReturned(WispModules::ObjectPooling::IPoolObject&) override {}

private:
    unsigned uses_ = 0;
};
