#pragma once
// An interface image (registered as "Image"; engine::Image is a picture in memory): a sprite (or plain
// colour) drawn over its rectangle, stretched (simple), nine-sliced by the sprite's borders, tiled at the
// sprite's size, or filled part way (horizontal, vertical or radial) for bars and timers.

#include "engine/platform/Screen.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { simple, sliced, tiled, filled };
enum class FillMethod { horizontal, vertical, radial360 };

class UiImage : public Graphic {
public:
    /// nullptr: a plain colour.
    Sprite* sprite = nullptr;
    ImageType type = ImageType::simple;
    FillMethod fillMethod = FillMethod::horizontal;
    /// 0..1 of the image shown (filled).
    float fillAmount = 1.0f;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    /// 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Scales sliced borders and tiles (1: one sprite pixel at pixelsPerUnit 100 is one unit).
    float pixelsPerUnitMultiplier = 1.0f;

    const Texture* mainTexture() const override;
    void PopulateMesh(UiMesh& mesh) override;
    Vector2 preferredSize() override;
    void Reflect(Reflector& r) override;

private:
    /// Canvas units per sprite pixel.
    float UnitsPerPixel() const;
    void Sliced(UiMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1) const;
    void Tiled(UiMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1) const;
    void Filled(UiMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1) const;
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::ImageType, "simple", "sliced", "tiled", "filled");
MOODSLOPE_ENUM_NAMES(engine::FillMethod, "horizontal", "vertical", "radial360");
