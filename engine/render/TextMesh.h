#pragma once
// World-space text (read-outs, labels): a line or lines of a font, anchored on the object.

#include "engine/reflect/EnumNames.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

enum class TextAnchor {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight
};

class TextMesh : public Renderer {
public:
    std::string text;
    /// nullptr: the default font.
    Font* font = nullptr;
    /// World height of the font's em square at scale 1.
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::middleCenter;
    TextAlignment alignment = TextAlignment::center;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    Bounds worldBounds() const override;
    void Emit(DrawList& list, const Camera& camera) const override;
    void Reflect(Reflector& r) override;

    /// The glyph quads in the object's space, after anchoring (laid out again when the text,
    /// font or layout settings change).
    const std::vector<GlyphQuad>& LocalQuads() const;

protected:
    const Material* defaultMaterial() const override;

private:
    Font* UsedFont() const;
    mutable std::vector<GlyphQuad> quads_;
    mutable std::string laidOutText_;
    mutable Font* laidOutFont_ = nullptr;
    mutable float laidOutSettings_[3] = {-1.0f, -1.0f, -1.0f};
    mutable TextAnchor laidOutAnchor_ = TextAnchor::middleCenter;
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::TextAnchor, "upperLeft", "upperCenter", "upperRight", "middleLeft",
                     "middleCenter", "middleRight", "lowerLeft", "lowerCenter", "lowerRight");
MOODSLOPE_ENUM_NAMES(engine::TextAlignment, "left", "center", "right");
