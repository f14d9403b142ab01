/*
 * Keeps a map of typed values in memory and mirrors it to a JSON file. Open fills the map through
 * ReadSmallRegularFile and Read; the getters and setters touch memory alone, and changes reach the
 * disk when Save writes the whole text to a temporary file and renames it over the old one. A file
 * that cannot be read or understood leaves the map empty and raises keepCopyBeforeSave_, which
 * makes the next Save copy that file aside first. Default hands out one shared store, created on
 * first use.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Held inside a function so that it exists at first use, even if that comes from another file's
// static initialiser.
std::optional<fs::path>& DefaultPathOverride() {
    static std::optional<fs::path> path;
    return path;
}

// Null until Default first runs, which is how SetDefaultPath knows whether there is a store to
// reopen.
std::unique_ptr<Settings>& DefaultStore() {
    static std::unique_ptr<Settings> store;
    return store;
}

// Reads errno as it stands, so call it before anything else that may change it.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes all of `text` to `fd`, riding out short writes and interrupts.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // An interrupted write has moved nothing, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // After a short write of 4000 out of 10000 bytes, the next pass starts at byte 4000 with
        // 6000 left.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// What `status` is, for "... is a FIFO, not a settings file".
const char* KindOf(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return "a folder";
    if (S_ISFIFO(status.st_mode)) return "a FIFO";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "a device";
    if (S_ISSOCK(status.st_mode)) return "a socket";
    return "not a regular file";
}

// Reads a regular file of at most `limit` bytes into `text`. A FIFO or device is never read
// (opening does not wait for a writer), nor is a longer file; `why` says what was refused.
bool ReadSmallRegularFile(const fs::path& file, std::size_t limit, std::string& text, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = ErrnoText();
        return false;
    }
    struct stat status {};
    // Checks the open descriptor and not the path, so the file examined is the one read even if
    // the path is replaced meanwhile.
    bool ok = ::fstat(fd, &status) == 0;
    if (!ok) {
        why = ErrnoText();
    } else if (!S_ISREG(status.st_mode)) {
        why = std::string("it is ") + KindOf(status) + ", not a settings file";
        ok = false;
    } else if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        // The shift divides by 1048576, so a limit of 2097152 bytes prints as 2 MiB.
        why = "it is larger than " + std::to_string(limit >> 20) + " MiB";
        ok = false;
    }
    // Read to the limit and one byte past it, in case the file grew since fstat.
    text.clear();
    char buffer[1 << 16];
    // Skipped when a check above failed, so every way out passes the one close below. A file of
    // exactly `limit` bytes is accepted. On failure `text` may hold the start of the file, so
    // callers must go by the return value.
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = ErrnoText();
            ok = false;
        } else if (got == 0) {
            break;
        } else if (text.size() + static_cast<std::size_t>(got) > limit) {
            why = "it is larger than " + std::to_string(limit >> 20) + " MiB";
            ok = false;
        } else {
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return ok;
}

// Where a save must put the file: `file` itself, or what it points to when it is a symbolic
// link (so the link stays a link). Relative targets are taken from the link's folder.
fs::path SaveTarget(const fs::path& file) {
    fs::path target = file;
    std::error_code error;
    // The bound ends a chain of links that loops. A link to a file that does not exist yet still
    // gives that file's path, so saving can create it.
    for (int hops = 0; hops < 40 && fs::is_symlink(target, error); ++hops) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) break;
        // A link /a/settings.json to ../b/s.json becomes /a/../b/s.json.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// Creates a new file for writing beside `target` under a random name, never opening
// something already there (a planted file or link makes it try another name).
int CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[24];
        // Five characters, sixteen hex digits and the ending zero make 22, which fits the 24.
        std::snprintf(suffix, sizeof suffix, ".tmp-%016llx", static_cast<unsigned long long>(random()));
        temporary = target.string() + suffix;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another attempt. Any other failure, such as a missing
        // permission, goes back as -1 with errno intact for the caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes a finished rename durable: the directory entry is what the rename changed.
void SyncDirectory(const fs::path& directory) {
    // A target without a folder part lies in the working directory, hence the dot.
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    // Not reported: the rename has already taken effect, so the save still counts.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path Settings::DefaultFilePath() {
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "moodslope" / "settings.json";
    fs::path home;
    // An empty HOME counts as unset, and the user database is asked instead.
    if (const char* env = std::getenv("HOME"); env && env[0]) {
        home = env;
    } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    // With no home at all the file is looked for in the working directory.
    if (home.empty()) return fs::path("settings.json");
    return home / ".config" / "moodslope" / "settings.json";
}

Settings& Settings::Default() {
    auto& store = DefaultStore();
    if (!store) store = std::make_unique<Settings>(DefaultPathOverride().value_or(DefaultFilePath()));
    return *store;
}

// The override serves a store not yet created. An existing one is reopened in place, so references
// from Default stay valid, but its unsaved values are lost.
void Settings::SetDefaultPath(fs::path file) {
    DefaultPathOverride() = file;
    if (auto& store = DefaultStore()) store->Open(std::move(file));
}

Settings::Settings(fs::path file) {
    Open(std::move(file));
}

void Settings::Open(fs::path file) {
    path_ = std::move(file);
    values_.clear();
    keepCopyBeforeSave_ = false;

    std::error_code error;
    // A file that is plainly absent is a normal first run: no warning and nothing to set aside. If
    // the check itself fails, a file may be there, so the next save must try to copy it first.
    if (!fs::exists(path_, error)) {
        if (error) {
            Log::Warning("Settings: cannot reach {} ({}); starting from defaults", path_.string(),
                         error.message());
            keepCopyBeforeSave_ = true;
        }
        return;
    }
    std::string text, why;
    if (!ReadSmallRegularFile(path_, kMaxFileBytes, text, why)) {
        Log::Warning("Settings: cannot read {} ({}); starting from defaults", path_.string(), why);
        keepCopyBeforeSave_ = true;
        return;
    }
    Read(text);
}

void Settings::Read(const std::string& text) {
    auto setAside = [&](const std::string& why) {
        Log::Warning("Settings: {} {}; starting from defaults", path_.string(), why);
        keepCopyBeforeSave_ = true;
    };
    // A blank file gets a message of its own instead of a parser error.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return setAside("is empty");
    nlohmann::json document;
    std::string error;
    if (!ParseJsonText(text, document, error)) return setAside(error + " (not a settings file)");
    if (!document.is_object())
        return setAside(std::string("holds a JSON ") + document.type_name() + ", not an object of settings");

    std::size_t kept = 0;
    std::string keptNames;
    // The parsed object iterates in key order, so each key belongs at the end of values_ and the
    // hint spares a search.
    for (auto& [key, value] : document.get_ref<nlohmann::json::object_t&>()) {
        // An integer outside the int range fails the tests below as well and ends up as Kept:
        // 3000000000 is preserved as written, not wrapped. Out-of-range floats, booleans, nulls,
        // arrays and objects go the same way.
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            values_.emplace_hint(values_.end(), key, value.get<int>());
        } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
                   std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            values_.emplace_hint(values_.end(), key, value.get<float>());
        } else if (value.is_string()) {
            values_.emplace_hint(values_.end(), key, value.get<std::string>());
        } else {
            // Perhaps written by a newer version: not ours to drop.
            if (++kept <= 3) keptNames += (kept > 1 ? ", \"" : "\"") + EscapeForLog(key) + "\"";
            values_.emplace_hint(values_.end(), key, Kept{std::move(value)});
        }
    }
    if (kept > 0)
        Log::Warning("Settings: {} value(s) in {} are not ints, floats or strings ({}{}); kept as they are",
                     kept, path_.string(), keptNames, kept > 3 ? ", ..." : "");
}

// A value of another type gives the default, just like a missing key. A stored 2.0 is a float and
// is not converted.
int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return defaultValue;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    // A float written by hand as "1" reads back as an int.
    if (const int* value = std::get_if<int>(&it->second)) return static_cast<float>(*value);
    return defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return defaultValue;
}

void Settings::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

void Settings::SetFloat(const std::string& key, float value) {
    // JSON cannot express NaN or infinity; the library would write null, which would not read back
    // as a float. The key keeps its earlier value.
    if (!std::isfinite(value)) {
        Log::Warning("Settings: refusing to store {} under \"{}\"", value, key);
        return;
    }
    values_[key] = value;
}

void Settings::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
}

bool Settings::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

std::string Settings::Describe(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "nothing";
    if (const int* value = std::get_if<int>(&it->second)) return "the whole number " + std::to_string(*value);
    if (const float* value = std::get_if<float>(&it->second)) return fmt::format("the number {}", *value);
    if (const std::string* value = std::get_if<std::string>(&it->second))
        return "the text \"" + EscapeForLog(*value) + "\"";
    // The other types are ruled out by now; std::get would throw for anything but Kept.
    return std::string("a JSON ") + std::get<Kept>(it->second).value.type_name();
}

void Settings::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void Settings::DeleteAll() {
    values_.clear();
}

bool Settings::KeepCorruptCopy() {
    std::error_code error;
    // No file means nothing to lose, which counts as success. If its presence cannot be
    // determined, the answer is false and Save stops.
    if (!fs::exists(path_, error)) return !error;
    // Never overwrite an earlier copy: each one may be the only trace of someone's settings.
    fs::path copy = path_.string() + ".corrupt";
    // Names run .corrupt, .corrupt.1, .corrupt.2 and so on up to .corrupt.999. If all are taken,
    // the copy below fails, because without options copy_file refuses an existing target.
    for (int n = 1; fs::exists(copy, error) && n < 1000; ++n)
        copy = path_.string() + ".corrupt." + std::to_string(n);
    if (!fs::copy_file(path_, copy, fs::copy_options::none, error)) {
        Log::Error("Settings: cannot keep a copy of the unreadable {} ({}); not saving over it",
                   path_.string(), error.message());
        return false;
    }
    Log::Warning("Settings: kept the unreadable {} as {}", path_.string(), copy.string());
    return true;
}

std::string Settings::Text() const {
    // Written by hand, in key order: one pass, however many keys there are.
    std::string text = "{";
    // Starts as a bare newline and gains its comma after the first entry, so no comma trails the
    // last one.
    const char* separator = "\n";
    for (const auto& [key, value] : values_) {
        text += separator;
        text += "  ";
        // Invalid UTF-8 is replaced with U+FFFD; by default dump would throw and the save would be
        // lost.
        text += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += ": ";
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, Kept>) {
                    text += v.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                } else {
                    // A float is widened to double, so 0.1f is written as 0.10000000149011612 and
                    // reads back as the same float. A whole float keeps its point, as in 1.0, and
                    // so keeps its type.
                    text += nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                }
            },
            value);
        separator = ",\n";
    }
    text += values_.empty() ? "}\n" : "\n}\n";
    return text;
}

// The order matters: resolve links, make the folder, set aside an unreadable file, write and sync
// the temporary file, rename, then sync the folder. Each failure before the rename returns false
// with the old settings still in place.
bool Settings::Save() {
    const std::string text = Text();
    const fs::path target = SaveTarget(path_);

    std::error_code error;
    const fs::path directory = target.parent_path();
    if (!directory.empty()) fs::create_directories(directory, error);
    if (error) {
        Log::Error("Settings: cannot create {} ({})", directory.string(), error.message());
        return false;
    }
    if (keepCopyBeforeSave_) {
        if (!KeepCorruptCopy()) return false;
        // Lowered only after the copy succeeded, so a failed attempt is repeated by the next save.
        keepCopyBeforeSave_ = false;
    }

    // A crash before the rename leaves this temporary file behind and the old settings intact.
    fs::path temporary;
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) {
        Log::Error("Settings: cannot write {} ({})", temporary.string(), ErrnoText());
        return false;
    }
    // The contents must be on disk before the rename, or a crash could leave the settings name
    // pointing at incomplete data.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Taken before close, which may change errno.
    const std::string writeError = written ? "" : ErrnoText();
    // Some file systems report a failed write only at close, so its result counts too.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("Settings: cannot write {} ({})", temporary.string(), written ? ErrnoText() : writeError);
        fs::remove(temporary, error);
        return false;
    }
    // On POSIX systems rename replaces the target in one step, so a reader finds either the old
    // file or the complete new one.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        Log::Error("Settings: cannot replace {} ({})", target.string(), ErrnoText());
        fs::remove(temporary, error);
        return false;
    }
    SyncDirectory(directory);
    return true;
}

}  // namespace engine
