#include "engine/render/Sprite.h"

#include "engine/assets/Assets.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ReflectRect.h"

MOODSLOPE_ASSET_NAMED(engine::Sprite, "Sprite")

namespace engine {

Sprite* Sprite::Create(Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    Sprite* sprite = Assets::Create<Sprite>(texture ? texture->name() : "sprite");
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Rect Sprite::pixelRect() const {
    if (rect.width > 0.0f && rect.height > 0.0f) return rect;
    if (!texture) return Rect{0.0f, 0.0f, 1.0f, 1.0f};
    return Rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

Vector2 Sprite::size() const {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return pixelRect().size() / ppu;
}

Vector2 Sprite::uvMin() const {
    if (!texture || texture->width() <= 0) return {0.0f, 0.0f};
    const Rect r = pixelRect();
    return {r.x / static_cast<float>(texture->width()), r.y / static_cast<float>(texture->height())};
}

Vector2 Sprite::uvMax() const {
    if (!texture || texture->width() <= 0) return {1.0f, 1.0f};
    const Rect r = pixelRect();
    return {(r.x + r.width) / static_cast<float>(texture->width()),
            (r.y + r.height) / static_cast<float>(texture->height())};
}

void Sprite::Reflect(Reflector& r) {
    r.Field("texture", texture);
    ReflectRect(r, "rect", rect);
    r.Field("pivot", pivot);
    r.Field("pixelsPerUnit", pixelsPerUnit);
    r.Field("border", border);
}

}  // namespace engine
