/*
 * Opens a font with FreeType, draws glyphs into one square atlas as they are first requested, and
 * lays out text as quads that point into it. Layout decodes UTF-8 and asks GetGlyph for each code
 * point, which calls Rasterise when the glyph is not cached. The cache, the atlas and the pen
 * position describe the same picture, so Open resets them together. Glyph metrics are in pixels,
 * and Layout divides them by the pixel size to get em units.
 */
#include "engine/render/Font.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

MOODSLOPE_ASSET_NAMED(engine::Font, "Font")

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

FT_Library Library() {
    // Initialised once; if that fails the handle stays null and Open refuses every font.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType could not start");
        return l;
    }();
    return library;
}

// Decodes one UTF-8 sequence; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow. A continuation byte (0x80 to 0xBF) cannot start a
    // sequence and gives -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits: E2 82 AC starts with 0x2, grows to 0x82, and ends as
    // 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so C3 41 reads as U+FFFD followed by 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}
}  // namespace

// Owns the FreeType face and releases it. It is defined here so that the header needs no FreeType
// includes.
struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

// Constructor and destructor are defined where Face is complete, as unique_ptr needs to delete it.
Font::Font() = default;
Font::~Font() = default;

Font* Font::Default() {
    // Opened on the first call only; a failure is remembered and not tried again. The static keeps
    // ownership of the returned font.
    static std::unique_ptr<Font> font = [] {
        auto f = std::make_unique<Font>();
        f->SetName("DejaVuSans-Bold");
        f->Open(std::string(kSystemFonts) + "/DejaVuSans-Bold.ttf", 64);
        return f;
    }();
    return font->isOpen() ? font.get() : nullptr;
}

bool Font::isOpen() const {
    return face_ && face_->face;
}

bool Font::Open(const std::string& file, int pixelSize) {
    face_ = std::make_unique<Face>();
    // Cached glyphs belong to the previous face and atlas picture. This also invalidates
    // references handed out by GetGlyph.
    glyphs_.clear();
    if (!Library() || FT_New_Face(Library(), file.c_str(), 0, &face_->face) != 0) {
        Log::Error("font {} could not be opened", file);
        face_.reset();
        return false;
    }
    pixelSize_ = std::max(8, pixelSize);
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize_));
    // FreeType gives these metrics in 1/64 pixel: 4800 means 75 pixels.
    lineHeight_ = static_cast<float>(face_->face->size->metrics.height) / 64.0f;
    ascender_ = static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    // The Texture object is reused on reopening, so pointers from atlas() stay valid while its
    // picture is replaced.
    if (!atlas_) {
        atlas_ = std::make_unique<Texture>();
        atlas_->SetName(name() + " atlas");
    }
    atlas_->SetImage(Image(kAtlasSize, kAtlasSize, 0xffffff00u));
    return true;
}

// Packs glyphs left to right in rows, each row as tall as its tallest glyph. Returns false without
// touching the picture when the font lacks the code point, FreeType fails or no room is left.
bool Font::Rasterise(char32_t codePoint, Glyph& glyph) {
    if (!isOpen()) return false;
    FT_Face face = face_->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 is the font's missing-glyph shape, accepted only for U+FFFD, which serves as the
    // replacement.
    if (index == 0 && codePoint != 0xFFFD) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // With the pen at 1000, a glyph 30 wide would reach 1031, past 1024, so a new row starts below
    // the tallest glyph of this one.
    if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) {
        Log::Warning("font {}: glyph atlas is full", name());
        return false;
    }
    Image& image = atlas_->EditImage();
    // The atlas picture is stored top row first; glyph rows come top first too.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.At(penX_ + x, penY_ + y)[3] = bitmap.buffer[y * bitmap.pitch + x];
    const float size = static_cast<float>(kAtlasSize);
    glyph.size = Vector2(static_cast<float>(w), static_cast<float>(h));
    // bitmap_top is measured from the baseline up to the top row, so subtracting the height gives
    // the lower edge: top 35 and height 50 give -15, a descender.
    glyph.bearing = Vector2(static_cast<float>(face->glyph->bitmap_left),
                            static_cast<float>(face->glyph->bitmap_top - h));
    glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    // v counts from the bottom of the texture while the picture's rows count from the top.
    glyph.uvMin = Vector2(static_cast<float>(penX_) / size, 1.0f - static_cast<float>(penY_ + h) / size);
    glyph.uvMax = Vector2(static_cast<float>(penX_ + w) / size, 1.0f - static_cast<float>(penY_) / size);
    // Leaves one empty pixel between neighbours so that filtering does not mix them.
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

const Glyph& Font::GetGlyph(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    if (it != glyphs_.end()) return it->second;
    Glyph glyph;
    // The recursion ends because U+FFFD is stored even when it could not be drawn, then as an
    // empty glyph. Other failures are not cached under their own code point and are tried again on
    // the next request.
    if (!Rasterise(codePoint, glyph) && codePoint != 0xFFFD) return GetGlyph(0xFFFD);
    return glyphs_.emplace(codePoint, glyph).first->second;
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, TextAlignment alignment, float lineSpacing,
                                    Vector2& size) {
    std::vector<GlyphQuad> quads;
    const float em = static_cast<float>(pixelSize_);
    // A line height of 75 at pixel size 64 and spacing 1 gives about 1.17 em.
    const float lineAdvance = lineHeight_ * lineSpacing / em;
    std::size_t lineStart = 0;
    float y = 0.0f, widest = 0.0f;
    int lines = 1;
    float pen = 0.0f;
    auto finishLine = [&](std::size_t end) {
        const float shift = alignment == TextAlignment::left     ? 0.0f
                            : alignment == TextAlignment::center ? -pen * 0.5f
                                                                 : -pen;
        for (std::size_t q = lineStart; q < end; ++q) {
            quads[q].min.x += shift;
            quads[q].max.x += shift;
        }
        widest = std::max(widest, pen);
    };
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        if (cp == '\n') {
            finishLine(quads.size());
            lineStart = quads.size();
            pen = 0.0f;
            y -= lineAdvance;
            ++lines;
            continue;
        }
        const Glyph& g = GetGlyph(cp);
        // A glyph without a bitmap, such as a space, adds no quad but still moves the pen.
        if (g.size.x > 0.0f && g.size.y > 0.0f) {
            const Vector2 min = Vector2(pen + g.bearing.x / em, y + g.bearing.y / em);
            quads.push_back({min, min + g.size / em, g.uvMin, g.uvMax});
        }
        pen += g.advance / em;
    }
    finishLine(quads.size());
    // Empty text still counts as one line, and a trailing '\n' adds another.
    size = Vector2(widest, static_cast<float>(lines) * lineAdvance);
    return quads;
}

void Font::Reflect(Reflector& r) {
    r.Field("file", file_);
    r.Field("pixelSize", pixelSize_);
}

// Uses the file name and pixel size that Reflect exposes, so those must be filled in first. With
// no path beside the document, the font stays unopened.
void Font::OnLoaded() {
    namespace fs = std::filesystem;
    // A font beside the document, else one of the system's by the same name.
    const fs::path beside = Assets::FileBeside(path(), file_);
    if (beside.empty()) return;
    const fs::path system = fs::path(kSystemFonts) / file_;
    std::error_code error;  // a name from content may be too long for the file system
    // With the error_code overload a failed check returns false instead of throwing, which selects
    // the system path.
    Open(fs::exists(beside, error) ? beside.string() : system.string(), pixelSize_);
}

}  // namespace engine
