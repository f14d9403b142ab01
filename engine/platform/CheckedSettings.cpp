/*
 * Checks stored settings as they are read. Each read returns the default at once for a missing
 * key, then fetches the value with a sentinel default that marks a value of the wrong kind. What
 * fails the check goes to WarnFallback, which logs it unless the shared set already has that key
 * and value.
 */
#include "engine/platform/CheckedSettings.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeReset.h"
#include "engine/reflect/JsonText.h"

#include <limits>
#include <set>
#include <utility>

namespace engine {

namespace {

// Keyed by key and held value together, so a key that later holds a different bad value is
// reported again.
std::set<std::pair<std::string, std::string>>& Warned() {
    static std::set<std::pair<std::string, std::string>> warned;
    return warned;
}

}  // namespace

void CheckedSettings::WarnFallback(const std::string& key, const std::string& held,
                                   const std::string& expected, const std::string& defaultText) {
    // Screens and controllers read their keys again on every scene load; once is enough.
    if (!Warned().emplace(key, held).second) return;
    Log::Warning("Stored setting \"{}\" holds {}, not {}: using the default {}", EscapeForLog(key), held,
                 expected, defaultText);
}

void CheckedSettings::ForgetWarnings() {
    Warned().clear();
}

int CheckedSettings::ReadInt(const Settings& settings, const std::string& key, int defaultValue, int lowest,
                             int highest) {
    if (!settings.HasKey(key)) return defaultValue;
    // The key exists, so getting this value back means no int was read. That reserves the smallest
    // int: it is refused even if `lowest` allows it.
    constexpr int kNotAWholeNumber = std::numeric_limits<int>::min();
    const int stored = settings.GetInt(key, kNotAWholeNumber);
    // With a range of 0 to 10, a stored 10 is returned, while 42 is reported and replaced by the
    // default.
    if (stored != kNotAWholeNumber && stored >= lowest && stored <= highest) return stored;
    WarnFallback(key, settings.Describe(key), fmt::format("a whole number from {} to {}", lowest, highest),
                 std::to_string(defaultValue));
    return defaultValue;
}

bool CheckedSettings::ReadSwitch(const Settings& settings, const std::string& key, bool defaultValue) {
    if (!settings.HasKey(key)) return defaultValue;
    constexpr int kNotAWholeNumber = std::numeric_limits<int>::min();
    const int stored = settings.GetInt(key, kNotAWholeNumber);
    // The sentinel needs no test of its own, being neither 0 nor 1; a stored 2 is refused the same
    // way.
    if (stored == 0 || stored == 1) return stored == 1;
    WarnFallback(key, settings.Describe(key), "0 (off) or 1 (on)", defaultValue ? "1 (on)" : "0 (off)");
    return defaultValue;
}

std::string CheckedSettings::ReadText(const Settings& settings, const std::string& key,
                                      const std::string& defaultValue,
                                      const std::function<std::string(const std::string&)>& problem) {
    if (!settings.HasKey(key)) return defaultValue;
    // A text is told apart from a missing one by a default no stored text can equal.
    const std::string kNoText(1, '\0');
    const std::string stored = settings.GetString(key, kNoText);
    const std::string defaultText = "\"" + EscapeForLog(defaultValue) + "\"";
    if (stored == kNoText) {
        WarnFallback(key, settings.Describe(key), "a text", defaultText);
        return defaultValue;
    }
    // An empty `problem` function accepts every text. A stored empty text differs from the
    // one-character sentinel, so it is judged here like the others.
    const std::string why = problem ? problem(stored) : std::string();
    if (why.empty()) return stored;
    WarnFallback(key, settings.Describe(key), why, defaultText);
    return defaultValue;
}

}  // namespace engine

MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("stored-setting warnings",
                                    [] { engine::CheckedSettings::ForgetWarnings(); })
