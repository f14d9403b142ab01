#pragma once
// Reads of stored settings that a hand edit or an older version may have spoilt. A missing key
// quietly gives the default. A value of the wrong kind or out of range gives the default too,
// with one warning line per key and run that names the key, what it holds and what was
// expected. Nothing here writes: the stored value stays in the file until the player picks
// another one, so nothing stored is lost.

#include "engine/platform/Settings.h"

#include <functional>
#include <string>

namespace engine {

class CheckedSettings {
public:
    /// A whole number in lowest..highest.
    static int ReadInt(const Settings& settings, const std::string& key, int defaultValue, int lowest,
                       int highest);
    /// A switch stored as 0 (off) or 1 (on).
    static bool ReadSwitch(const Settings& settings, const std::string& key, bool defaultValue);
    /// A text that `problem` accepts: for an unusable text it returns what a usable one is, in
    /// a few words that follow "not" in the warning ("a wss:// address"); for a usable one, an
    /// empty string.
    static std::string ReadText(const Settings& settings, const std::string& key,
                                const std::string& defaultValue,
                                const std::function<std::string(const std::string&)>& problem);

    /// The warning the reads give: "Stored setting "key" holds <held>, not <expected>: using
    /// the default <defaultText>", `held` as Settings::Describe says it (or a safer form of
    /// it, for a text that may hold a password). Said once per key and value in a run.
    static void WarnFallback(const std::string& key, const std::string& held, const std::string& expected,
                             const std::string& defaultText);
    /// Forgets which warnings were given (a new runtime says them again).
    static void ForgetWarnings();
};

}  // namespace engine
