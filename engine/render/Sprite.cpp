#include "engine/render/Sprite.h"

#include "engine/assets/Assets.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ReflectRect.h"

#include <algorithm>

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

const std::vector<Sprite::VisiblePart>& Sprite::VisibleParts() const {
    const Rect r = pixelRect();
    if (texture && partsTexture_ == texture->id() && partsVersion_ == texture->version() &&
        partsRect_.x == r.x && partsRect_.y == r.y && partsRect_.width == r.width &&
        partsRect_.height == r.height)
        return visibleParts_;
    partsTexture_ = texture ? texture->id() : 0;
    partsVersion_ = texture ? texture->version() : 0;
    partsRect_ = r;
    visibleParts_.assign(1, VisiblePart{Vector2(0.0f), Vector2(1.0f)});
    if (!texture) return visibleParts_;
    const Image& image = texture->image();
    // Whole pixels of the rect that lie inside the picture; a rect with fractions or reaching
    // outside it keeps its one part.
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int width = static_cast<int>(r.width), height = static_cast<int>(r.height);
    if (static_cast<float>(x0) != r.x || static_cast<float>(y0) != r.y ||
        static_cast<float>(width) != r.width || static_cast<float>(height) != r.height || width <= 0 ||
        height <= 0 || x0 < 0 || y0 < 0 || x0 + width > image.width || y0 + height > image.height ||
        image.pixels.size() <
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return visibleParts_;

    // Bilinear filtering blends each pixel with its neighbours, so a pixel has to be drawn
    // when it or a neighbour is not fully transparent: `reached` is that, for the rect's
    // pixel (x, y) from its lower left (the image keeps its top row first).
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shown[static_cast<std::size_t>(y) * width + x] =
                image.At(x0 + x, image.height - 1 - (y0 + y))[3] != 0;
    auto reached = [&](int x, int y) {
        for (int dy = std::max(y - 1, 0); dy <= std::min(y + 1, height - 1); ++dy)
            for (int dx = std::max(x - 1, 0); dx <= std::min(x + 1, width - 1); ++dx)
                if (shown[static_cast<std::size_t>(dy) * width + dx]) return true;
        return false;
    };
    // Columns never overlap (a pixel drawn twice would blend twice) and neighbours share
    // their edge exactly.
    const int columns = std::max(1, width / kVisibleColumnPixels);
    std::vector<VisiblePart> parts;
    for (int c = 0; c < columns; ++c) {
        const int from = width * c / columns, to = width * (c + 1) / columns;
        int left = to, right = from - 1, bottom = height, top = -1;
        for (int y = 0; y < height; ++y)
            for (int x = from; x < to; ++x)
                if (reached(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
        if (top < 0) continue;  // nothing shows in this column
        const VisiblePart part{Vector2(static_cast<float>(left) / static_cast<float>(width),
                                       static_cast<float>(bottom) / static_cast<float>(height)),
                               Vector2(static_cast<float>(right + 1) / static_cast<float>(width),
                                       static_cast<float>(top + 1) / static_cast<float>(height))};
        // A column as high as the one before that starts where it ends joins it.
        if (!parts.empty() && parts.back().max.x == part.min.x && parts.back().min.y == part.min.y &&
            parts.back().max.y == part.max.y)
            parts.back().max.x = part.max.x;
        else
            parts.push_back(part);
    }
    visibleParts_ = std::move(parts);
    return visibleParts_;
}

void Sprite::Reflect(Reflector& r) {
    r.Field("texture", texture);
    ReflectRect(r, "rect", rect);
    r.Field("pivot", pivot);
    r.Field("pixelsPerUnit", pixelsPerUnit);
    r.Field("border", border);
}

}  // namespace engine
