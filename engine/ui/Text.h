#pragma once
// Interface text: a font's glyphs laid out in the rectangle, aligned by one of nine anchors,
// wrapped at word breaks (or left to overflow), cut at the bottom or let through, and, with
// best fit, set at the largest size between a minimum and a maximum that fits the rectangle.

#include "engine/reflect/EnumNames.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine {

enum class HorizontalWrapMode { wrap, overflow };
enum class VerticalWrapMode { truncate, overflow };

class Text : public Graphic {
public:
    std::string text;
    /// nullptr: the default font.
    Font* font = nullptr;
    /// Height of the font's em square in canvas units.
    float fontSize = 32.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::upperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::truncate;
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10.0f;
    float resizeTextMaxSize = 40.0f;

    /// Sets the text and marks the layout (its preferred size may change).
    void SetText(std::string value);

    const Texture* mainTexture() const override;
    void PopulateMesh(UiMesh& mesh) override;
    /// Unwrapped width and the height of its lines, at fontSize.
    Vector2 preferredSize() override;
    /// The size used by the last layout (best fit may change it).
    float usedFontSize() const { return usedSize_; }
    /// The lines of the last layout, after wrapping.
    const std::vector<std::string>& lines() const { return lines_; }

    void Reflect(Reflector& r) override;

private:
    Font* UsedFont() const { return font ? font : Font::Default(); }
    /// Splits into lines no wider than `width` em units (words longer than a line stay whole).
    std::vector<std::string> Wrap(Font& f, float widthEm) const;
    void Relayout(Font& f, const Rect& r);

    // What the cached layout was made for.
    std::string laidOut_;
    Rect laidOutRect_{};
    float laidOutSettings_[6] = {};
    Font* laidOutFont_ = nullptr;
    std::vector<GlyphQuad> quads_;
    std::vector<std::string> lines_;
    float usedSize_ = 0.0f;
    // What the last preferred size was worked out for, and the size.
    std::string measured_;
    Font* measuredFont_ = nullptr;
    float measuredFontSize_ = 0.0f;
    float measuredLineSpacing_ = 0.0f;
    Vector2 measuredSize_{0.0f};
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::HorizontalWrapMode, "wrap", "overflow");
MOODSLOPE_ENUM_NAMES(engine::VerticalWrapMode, "truncate", "overflow");
