#pragma once
// JSON text from outside the program (authored files, stored settings): parsed with a bound
// on nesting, and described in log lines by kind and size, never written out whole.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

/// The deepest nesting of lists and objects accepted from a file. Authored content needs a
/// few dozen levels; the bound keeps everything that walks a value recursively (dumping,
/// copying, comparing) far from the end of the stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

/// How deep lists and objects nest in `text`, counting stops once past `limit`.
std::size_t JsonNestingDepth(std::string_view text, std::size_t limit);

/// Parses `text` into `out` (Json, or nlohmann::json where objects are large: its lookups
/// are not linear). False, with the reason in `error` ("is not valid JSON", "nests lists and
/// objects deeper than 256 levels"), when it cannot be used; text nested too deep is never
/// parsed.
template <class AnyJson>
bool ParseJsonText(std::string_view text, AnyJson& out, std::string& error) {
    out = nullptr;
    if (JsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        error = "nests lists and objects deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    out = AnyJson::parse(text, nullptr, false);
    if (out.is_discarded()) {
        out = nullptr;
        error = "is not valid JSON";
        return false;
    }
    return true;
}

/// A value for a log line: "the number 5", "the string \"abc\"", "a list of 3 items", "an
/// object of 2 members", "null". Strings are escaped and cut short.
std::string DescribeJson(const Json& value);

/// `text` with control characters, quotes, backslashes and bytes above 0x7e escaped, cut to
/// `maxChars` characters of input (a cut is shown as "...").
std::string EscapeForLog(std::string_view text, std::size_t maxChars = 48);

/// The value as a float when it is a number a float can hold (finite, within range).
std::optional<float> FloatOf(const Json& value);

}  // namespace engine
