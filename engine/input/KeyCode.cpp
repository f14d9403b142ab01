/*
 * Translates between key codes and their names in both directions through one constant table. A
 * code's number is its position in the table, so KeyCodeName indexes it and KeyCodeFromName
 * searches it. The order of the entries therefore has to follow the enum exactly; a name inserted
 * in the wrong place can still compile, and shifts the names of the codes after it. The table's
 * length is KeyCode::Count: too many names do not compile, while too few leave empty names at the
 * end. Being constexpr, the table is ready even for calls made during static initialisation.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
// In enum order; checked once by the test that walks every code.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {"None",
                                                                                           "A",
                                                                                           "B",
                                                                                           "C",
                                                                                           "D",
                                                                                           "E",
                                                                                           "F",
                                                                                           "G",
                                                                                           "H",
                                                                                           "I",
                                                                                           "J",
                                                                                           "K",
                                                                                           "L",
                                                                                           "M",
                                                                                           "N",
                                                                                           "O",
                                                                                           "P",
                                                                                           "Q",
                                                                                           "R",
                                                                                           "S",
                                                                                           "T",
                                                                                           "U",
                                                                                           "V",
                                                                                           "W",
                                                                                           "X",
                                                                                           "Y",
                                                                                           "Z",
                                                                                           "Alpha0",
                                                                                           "Alpha1",
                                                                                           "Alpha2",
                                                                                           "Alpha3",
                                                                                           "Alpha4",
                                                                                           "Alpha5",
                                                                                           "Alpha6",
                                                                                           "Alpha7",
                                                                                           "Alpha8",
                                                                                           "Alpha9",
                                                                                           "Space",
                                                                                           "Return",
                                                                                           "Escape",
                                                                                           "Backspace",
                                                                                           "Tab",
                                                                                           "Delete",
                                                                                           "Insert",
                                                                                           "Home",
                                                                                           "End",
                                                                                           "PageUp",
                                                                                           "PageDown",
                                                                                           "UpArrow",
                                                                                           "DownArrow",
                                                                                           "LeftArrow",
                                                                                           "RightArrow",
                                                                                           "F1",
                                                                                           "F2",
                                                                                           "F3",
                                                                                           "F4",
                                                                                           "F5",
                                                                                           "F6",
                                                                                           "F7",
                                                                                           "F8",
                                                                                           "F9",
                                                                                           "F10",
                                                                                           "F11",
                                                                                           "F12",
                                                                                           "Minus",
                                                                                           "Equals",
                                                                                           "LeftBracket",
                                                                                           "RightBracket",
                                                                                           "Backslash",
                                                                                           "Semicolon",
                                                                                           "Quote",
                                                                                           "BackQuote",
                                                                                           "Comma",
                                                                                           "Period",
                                                                                           "Slash",
                                                                                           "LeftShift",
                                                                                           "RightShift",
                                                                                           "LeftControl",
                                                                                           "RightControl",
                                                                                           "LeftAlt",
                                                                                           "RightAlt",
                                                                                           "GamepadA",
                                                                                           "GamepadB",
                                                                                           "GamepadStart",
                                                                                           "GamepadUp",
                                                                                           "GamepadDown",
                                                                                           "GamepadLeft",
                                                                                           "GamepadRight"};
}  // namespace

// Finds the name by position, without a search: code 0 gives "None", 1 gives "A", 26 gives "Z", 27
// gives "Alpha0" and 52 gives "F1". The view points at a string literal, so it stays valid for the
// whole run and callers need not copy it. A code outside the table gives an empty view, not an
// error, so a caller that prints the result has to expect a blank. No two entries are equal, so
// passing a listed name on to KeyCodeFromName leads back to the same code.
std::string_view KeyCodeName(KeyCode key) {
    // The cast to an unsigned type lets the one comparison below cover both ends: a code made from
    // a negative number would turn into a huge index and fail the same test as one that is too
    // large.
    const auto index = static_cast<std::size_t>(key);
    // The table has Count entries, so KeyCode::Count itself already falls outside and the last
    // valid index is Count - 1. Without the test such a code would read past the array, since
    // operator[] is not required to check.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

// The reverse of KeyCodeName, for keys given as text. The match is on the whole string and minds
// case: "A" gives code 1, while "a" or "A " with a trailing space gives nothing. The digit keys
// are spelled "Alpha0" to "Alpha9", so "0" is not found, and the gamepad buttons carry the prefix
// "Gamepad". "None" is found like the other names and gives an optional that holds a code, so test
// has_value() to tell an unknown name from that one. The view is read only during the call.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Goes through the table in order and stops at the first match, so "None" takes one comparison
    // and "GamepadRight", at index 87, takes 88; an unknown name is compared with every entry. A
    // caller that needs the same key often does better to keep the code than to look it up again.
    // "F1" is found at 52 and not confused with "F10" at 61, because the lengths must agree too.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    // No entry matched. Nothing is logged here, so reporting an unknown name is left to the
    // caller.
    return std::nullopt;
}

}  // namespace engine
