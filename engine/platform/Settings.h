#pragma once
// Stored settings: a small key-value store of ints, floats and strings that survives between
// runs, kept as one JSON file. Saving writes a temporary file beside it (created afresh under
// a random name, never through a link) and renames it over the old one, so a crash at any
// moment leaves either the old or the new file, never half of one. A settings file that is a
// symbolic link stays one: the save replaces what it points to.
//
// A file that cannot be used (unreadable, not JSON, not an object, empty, larger than
// kMaxFileBytes) is left where it is (and copied to "<file>.corrupt" before the first save
// replaces it); the store starts from defaults. A FIFO, device or folder in its place is not
// read, and not saved over. Values of kinds the store does not use (true, lists, objects,
// numbers out of range) are kept as they are and written back on save.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Settings {
public:
    /// Files larger than this are set aside unread (settings take a few kilobytes).
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    /// The run's store: the file given to SetDefaultPath, else
    /// $XDG_CONFIG_HOME/moodslope/settings.json, else ~/.config/moodslope/settings.json.
    /// Opened on first use.
    static Settings& Default();
    /// Points Default() at another file (the --settings flag); reopens it if already open.
    static void SetDefaultPath(std::filesystem::path file);
    /// Where Default() reads and writes when no path was set.
    static std::filesystem::path DefaultFilePath();

    /// Opens `file` (a missing file is an empty store).
    explicit Settings(std::filesystem::path file);

    /// Forgets the values in memory and reads `file` instead.
    void Open(std::filesystem::path file);

    /// The stored value, or `defaultValue` when the key is missing or holds another type
    /// (GetFloat also reads an int).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Any key is allowed, the empty one included. A key holds one value of one type; setting
    // it again replaces the value and the type. Changes are in memory until Save.
    void SetInt(const std::string& key, int value);
    /// NaN and infinities are refused with a warning (the key keeps its old value).
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    /// What the key holds, in words for a log line: "the whole number 5", "the number 0.5",
    /// "the text \"abc\"" (escaped and cut short), "a JSON boolean", or "nothing".
    std::string Describe(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes every value to the file (creating its folder). False, with the reason logged,
    /// when it could not; the file on disk is then as it was before.
    bool Save();

    const std::filesystem::path& path() const { return path_; }

private:
    /// A value read from the file that no getter reads: written back unchanged.
    struct Kept {
        nlohmann::json value;
    };
    using Value = std::variant<int, float, std::string, Kept>;
    bool KeepCorruptCopy();
    void Read(const std::string& text);
    std::string Text() const;

    std::filesystem::path path_;
    std::map<std::string, Value> values_;
    bool keepCopyBeforeSave_ = false;  // the file on disk could not be read: copy it first
};

}  // namespace engine
