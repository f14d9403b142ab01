/*
 * Builds the escaped text byte by byte and stops before a piece that would pass the limit, so an
 * escape is never cut in half.
 */
#include "engine/net/UntrustedText.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

std::string EscapeUntrustedText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 24);
    std::size_t used = 0;
    for (; used < text.size(); ++used) {
        const char c = text[used];
        const auto byte = static_cast<unsigned char>(c);
        char escaped[5] = {c, 0};
        if (c == '\\' || c == '\n' || c == '\r' || c == '\t') {
            escaped[0] = '\\';
            escaped[1] = c == '\\' ? '\\' : c == '\n' ? 'n' : c == '\r' ? 'r' : 't';
        } else if (byte < 0x20 || byte > 0x7e) {
            fmt::format_to_n(escaped, 4, "\\x{:02x}", byte);
        }
        const std::string_view piece(escaped);
        // With maxBytes 5, "abc", a line feed and "1" fill up at `abc\n`; the "1" would make 6, so
        // "... (5 bytes)" follows, outside the limit.
        if (out.size() + piece.size() > maxBytes) break;
        out += piece;
    }
    if (used < text.size()) out += fmt::format("... ({} bytes)", text.size());
    return out;
}

}  // namespace engine
