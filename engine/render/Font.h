#pragma once
// A font rasterised by FreeType into a glyph atlas (coverage in alpha). Glyphs are added to
// the atlas the first time they are asked for. Authored as a document ("fonts/readout":
// {"type": "Font", "file": "DejaVuSans-Bold.ttf", "pixelSize": 64}); the file is looked for
// beside the document, then among the system's DejaVu fonts.

#include "engine/math/Types.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/DataAsset.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
    /// Offset of the bitmap's lower left corner from the pen on the baseline, in pixels.
    Vector2 bearing{0.0f};
    Vector2 size{0.0f};
    float advance = 0.0f;
    /// Texture coordinates of the bitmap in the atlas.
    Vector2 uvMin{0.0f}, uvMax{0.0f};
};

/// One glyph quad of laid-out text, in em units (1 = the font's pixel size).
struct GlyphQuad {
    Vector2 min, max;
    Vector2 uvMin, uvMax;
};

enum class TextAlignment { left, center, right };

class Font : public DataAsset {
public:
    Font();
    ~Font() override;

    /// DejaVu Sans Bold at 64 pixels, from the system; nullptr (logged) when it is missing.
    static Font* Default();

    /// Opens a font file; false (logged) when FreeType cannot read it.
    bool Open(const std::string& file, int pixelSize);
    bool isOpen() const;

    int pixelSize() const { return pixelSize_; }
    /// Line advance in pixels.
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }
    /// The glyph of a code point (the replacement box when the font has none).
    const Glyph& GetGlyph(char32_t codePoint);
    Texture* atlas() const { return atlas_.get(); }

    /// Lays out UTF-8 text, lines split at '\n', the first baseline at y = 0, in em units.
    /// `size` receives the block's width and height (lines times line spacing).
    std::vector<GlyphQuad> Layout(std::string_view text, TextAlignment alignment, float lineSpacing,
                                  Vector2& size);

    void Reflect(Reflector& r) override;
    void OnLoaded() override;

private:
    struct Face;
    bool Rasterise(char32_t codePoint, Glyph& glyph);

    std::unique_ptr<Face> face_;
    std::string file_;
    int pixelSize_ = 64;
    float lineHeight_ = 64.0f;
    float ascender_ = 48.0f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unique_ptr<Texture> atlas_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
};

}  // namespace engine
