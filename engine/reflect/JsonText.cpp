/*
 * Measures the nesting of JSON text before it is parsed, and turns values into short, escaped text
 * for logs. JsonNestingDepth scans characters with a counter rather than recursion, so deep input
 * costs no stack. DescribeJson gives containers as a count and passes strings through
 * EscapeForLog, whose length limit keeps log lines short.
 */
#include "engine/reflect/JsonText.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace engine {

std::size_t JsonNestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // Stops one past the limit, which is enough for a caller that compares with >: a limit
            // of 256 returns 257 at the 257th open level.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 does not get here, as the unsigned count would wrap.
            --depth;
        }
    }
    return deepest;
}

std::string EscapeForLog(std::string_view text, std::size_t maxChars) {
    std::string out;
    const std::size_t shown = std::min(text.size(), maxChars);
    out.reserve(shown + 8);
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned, so that bytes from 0x80 up print as two hex digits: é in UTF-8 is logged as
        // \xc3\xa9.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c > 0x7e) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "...";
    return out;
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
            return fmt::format("the number {}", value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return fmt::format("the number {}", value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return fmt::format("the number {}", value.get<double>());
        case Json::value_t::string:
            return fmt::format("the string \"{}\"", EscapeForLog(value.get_ref<const std::string&>()));
        case Json::value_t::array:
            return fmt::format("a list of {} items", value.size());
        case Json::value_t::object:
            return fmt::format("an object of {} members", value.size());
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
    }
    return "an unknown value";
}

std::optional<float> FloatOf(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // Checked before the cast, as converting a double beyond float's range is undefined; 1e39 is
    // refused.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace engine
