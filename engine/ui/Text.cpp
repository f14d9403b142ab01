/*
 * Turns a string into glyph quads placed inside the object's rectangle. PopulateMesh compares the
 * font, words, rectangle and settings with those of the last layout and calls Relayout only when
 * one differs; Relayout settles the size, wraps the words, has the font lay out the lines and
 * moves the quads into place. Widths are measured in em, so one measurement serves any font size.
 * Apart from that path, preferredSize reports the size the unwrapped words would take, with a
 * cache of its own, and SetText uses it to decide whether a layout group must run again.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT_NAMED(engine::Text, "Text")

namespace engine {
namespace {

// Reads one UTF-8 character and moves `i` past it. The lead byte gives the number of bytes that
// follow: C3 A9 has one, and (3 << 6) | 0x29 makes U+00E9. A bad lead byte or a sequence cut off
// by the end yields U+FFFD and skips a single byte, so callers' loops always advance.
char32_t DecodeAt(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    ++i;
    for (int k = 0; k < extra; ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

float WidthEm(Font& f, std::string_view s) {
    const float em = static_cast<float>(f.pixelSize());
    float w = 0.0f;
    for (std::size_t i = 0; i < s.size();) w += f.GetGlyph(DecodeAt(s, i)).advance / em;
    return w;
}

TextAlignment HorizontalOf(TextAnchor a) {
    // Relies on the anchors being numbered row by row from the top, three to a row: value 5 is
    // column 2 (right) of row 1 (middle). Relayout splits the value the same way.
    const int column = static_cast<int>(a) % 3;
    return column == 0 ? TextAlignment::left : column == 1 ? TextAlignment::center : TextAlignment::right;
}

}  // namespace

void Text::SetText(std::string value) {
    if (value == text) return;
    // The words decide the layout only where a layout group sizes this object by what it would
    // like to be, and only when that size changes (digits are all as wide: a read-out that
    // counts every frame keeps its size); otherwise the whole canvas was laid out for nothing.
    RectTransform* rt = rectTransform();
    const Transform* parent = transform().parent();
    const bool sizedByLayout = rt && parent && parent->gameObject().GetComponent<LayoutGroup>();
    // Has to be taken before the assignment, since preferredSize measures the current `text`.
    const Vector2 before = sizedByLayout ? preferredSize() : Vector2(0.0f);
    text = std::move(value);
    if (sizedByLayout && preferredSize() != before) rt->MarkDirty();
}

const Texture* Text::mainTexture() const {
    Font* f = UsedFont();
    return f ? f->atlas() : Graphic::mainTexture();
}

std::vector<std::string> Text::Wrap(Font& f, float widthEm) const {
    std::vector<std::string> out;
    std::size_t start = 0;
    // `<=` lets an empty text give one empty line, and a closing newline an empty last one: "a\n"
    // becomes "a" and "".
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph(text.data() + start, end - start);
        if (horizontalOverflow == HorizontalWrapMode::overflow) {
            out.emplace_back(paragraph);
        } else {
            // Greedy: words join the line while it still fits.
            std::string line;
            std::size_t i = 0;
            while (i <= paragraph.size()) {
                const std::size_t space = std::min(paragraph.find(' ', i), paragraph.size());
                const std::string_view word = paragraph.substr(i, space - i);
                const std::string candidate =
                    line.empty() ? std::string(word) : line + " " + std::string(word);
                // A word too wide for the line is not broken: it gets a line to itself and sticks
                // out. The small tolerance keeps rounding from wrapping a line that fits exactly.
                if (!line.empty() && WidthEm(f, candidate) > widthEm + 1e-4f) {
                    out.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                i = space + 1;
            }
            out.push_back(line);
        }
        start = end + 1;
    }
    return out;
}

void Text::Relayout(Font& f, const Rect& r) {
    const float lineEm = f.lineHeight() * lineSpacing / static_cast<float>(f.pixelSize());
    // Tries one size: the rectangle's width is turned into em for wrapping, then the lines are
    // checked against height and width. The width check matters for single long words and for text
    // that does not wrap.
    auto fits = [&](float size, std::vector<std::string>& lines) {
        lines = Wrap(f, size > 0.0f ? r.width / size : 0.0f);
        if (static_cast<float>(lines.size()) * lineEm * size > r.height + 1e-3f) return false;
        for (const auto& line : lines)
            if (WidthEm(f, line) * size > r.width + 1e-3f) return false;
        return true;
    };
    usedSize_ = fontSize;
    if (resizeTextForBestFit) {
        // The largest whole size that fits; the minimum when none does.
        int lo = static_cast<int>(std::ceil(resizeTextMinSize)),
            hi = static_cast<int>(std::floor(resizeTextMaxSize));
        int best = lo;
        std::vector<std::string> scratch;
        // Halves the range each time, trusting that a size below a fitting one fits too. For
        // 10..13 with 11 the largest that fits: 11 fits, 12 does not, the range is empty and
        // `best` stays 11.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(static_cast<float>(mid), scratch)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        usedSize_ = static_cast<float>(std::max(best, 1));
    }
    // Wrapped again because `scratch` holds the lines of the last size tried, which need not be
    // the one chosen.
    lines_ = Wrap(f, usedSize_ > 0.0f ? r.width / usedSize_ : 0.0f);
    if (verticalOverflow == VerticalWrapMode::truncate && usedSize_ > 0.0f) {
        // Whole lines only, but at least one: a height of 50 with lines of 20 leaves room for 2,
        // and a height of 10 still shows the first.
        const auto room =
            static_cast<std::size_t>(std::max(1.0f, std::floor(r.height / (lineEm * usedSize_) + 1e-3f)));
        if (lines_.size() > room) lines_.resize(room);
    }
    std::string joined;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) joined += '\n';
        joined += lines_[i];
    }
    Vector2 blockEm;
    quads_ = f.Layout(joined, HorizontalOf(alignment), lineSpacing, blockEm);
    // Place the block: lines are already aligned around x = 0 (left edge, centre or right edge).
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float s = usedSize_;
    const float x = column == 0 ? r.x : column == 1 ? r.x + r.width * 0.5f : r.x + r.width;
    const float ascender = f.ascender() / static_cast<float>(f.pixelSize()) * s;
    const float blockHeight = blockEm.y * s;
    // y points up, so this is the block's upper edge. In the middle row, a block of 40 in a
    // rectangle from -50 to 50 gets -50 + 70 = 20 and reaches down to -20.
    const float top = row == 0   ? r.y + r.height
                      : row == 1 ? r.y + (r.height + blockHeight) * 0.5f
                                 : r.y + blockHeight;
    // The quads' y = 0 lands one ascender below the block's top; the loop then scales them from em
    // to the used size and shifts them.
    const Vector2 offset(x, top - ascender);
    for (auto& q : quads_) {
        q.min = q.min * s + offset;
        q.max = q.max * s + offset;
    }
}

void Text::PopulateMesh(UiMesh& mesh) {
    Font* f = UsedFont();
    const RectTransform* rt = rectTransform();
    if (!f || !rt) return;
    const Rect r = rt->rect();
    // Whatever Relayout reads besides font, words and rectangle has to be in here, or a change of
    // it would leave the old quads standing. The three enums share one number, 16 and 64 apart, so
    // that different combinations do not collide: 4, 1 and 1 give 84. The colour is left out
    // because it is applied when the quads are added.
    const float settings[6] = {fontSize,
                               lineSpacing,
                               static_cast<float>(alignment) +
                                   16.0f * static_cast<float>(horizontalOverflow) +
                                   64.0f * static_cast<float>(verticalOverflow),
                               resizeTextForBestFit ? 1.0f : 0.0f,
                               resizeTextMinSize,
                               resizeTextMaxSize};
    if (f != laidOutFont_ || text != laidOut_ || !(r == laidOutRect_) ||
        !std::equal(std::begin(settings), std::end(settings), std::begin(laidOutSettings_))) {
        laidOutFont_ = f;
        laidOut_ = text;
        laidOutRect_ = r;
        std::copy(std::begin(settings), std::end(settings), std::begin(laidOutSettings_));
        Relayout(*f, r);
    }
    for (const auto& q : quads_) mesh.AddQuad(q.min, q.max, q.uvMin, q.uvMax, color);
}

Vector2 Text::preferredSize() {
    Font* f = UsedFont();
    if (!f) return Vector2(0.0f);
    // Asked before and after every change of words (to know whether a group must place it
    // again) and by the groups' layout: the last answer stands while nothing it depends on moved.
    if (f == measuredFont_ && fontSize == measuredFontSize_ && lineSpacing == measuredLineSpacing_ &&
        text == measured_)
        return measuredSize_;
    float widest = 0.0f;
    // Starts at 1 since the words after the last newline are a line too, even when empty.
    int lines = 1;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, ++lines)
        widest = std::max(widest, WidthEm(*f, std::string_view(text).substr(start, end - start)));
    widest = std::max(widest, WidthEm(*f, std::string_view(text).substr(start)));
    const float lineEm = f->lineHeight() * lineSpacing / static_cast<float>(f->pixelSize());
    measured_ = text;
    measuredFont_ = f;
    measuredFontSize_ = fontSize;
    measuredLineSpacing_ = lineSpacing;
    // Uses `fontSize` and the text's own newlines, not the best-fit size or the wrapping, so the
    // answer does not depend on the current rectangle. Two lines, the wider 3 em, with a line
    // height of 1.2 em at size 20 give 60 by 48.
    measuredSize_ = Vector2(widest, static_cast<float>(lines) * lineEm) * fontSize;
    return measuredSize_;
}

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", text);
    r.Field("font", font);
    r.Field("fontSize", fontSize);
    r.Field("lineSpacing", lineSpacing);
    r.Field("alignment", alignment);
    r.Field("horizontalOverflow", horizontalOverflow);
    r.Field("verticalOverflow", verticalOverflow);
    r.Field("resizeTextForBestFit", resizeTextForBestFit);
    r.Field("resizeTextMinSize", resizeTextMinSize);
    r.Field("resizeTextMaxSize", resizeTextMaxSize);
}

}  // namespace engine
