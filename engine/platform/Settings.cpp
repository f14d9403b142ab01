#include "engine/platform/Settings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& DefaultPathOverride() {
    static std::optional<fs::path> path;
    return path;
}

std::unique_ptr<Settings>& DefaultStore() {
    static std::unique_ptr<Settings> store;
    return store;
}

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
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a finished rename durable: the directory entry is what the rename changed.
void SyncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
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
    if (const char* env = std::getenv("HOME"); env && env[0]) {
        home = env;
    } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    if (home.empty()) return fs::path("settings.json");
    return home / ".config" / "moodslope" / "settings.json";
}

Settings& Settings::Default() {
    auto& store = DefaultStore();
    if (!store) store = std::make_unique<Settings>(DefaultPathOverride().value_or(DefaultFilePath()));
    return *store;
}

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
    if (!fs::exists(path_, error)) {
        if (error) {
            Log::Warning("Settings: cannot reach {} ({}); starting from defaults", path_.string(),
                         error.message());
            keepCopyBeforeSave_ = true;
        }
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        Log::Warning("Settings: cannot read {} ({}); starting from defaults", path_.string(), ErrnoText());
        keepCopyBeforeSave_ = true;
        return;
    }
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("Settings: {} is not a settings file (corrupt JSON); starting from defaults",
                     path_.string());
        keepCopyBeforeSave_ = true;
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            values_[key] = value.get<int>();
        } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
                   std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            values_[key] = value.get<float>();
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            Log::Warning("Settings: ignoring \"{}\" in {}: not an int, float or string", key, path_.string());
        }
    }
}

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

void Settings::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void Settings::DeleteAll() {
    values_.clear();
}

bool Settings::KeepCorruptCopy() {
    std::error_code error;
    if (!fs::exists(path_, error)) return !error;
    // Never overwrite an earlier copy: each one may be the only trace of someone's settings.
    fs::path copy = path_.string() + ".corrupt";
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

bool Settings::Save() {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) std::visit([&](const auto& v) { document[key] = v; }, value);
    const std::string text = document.dump(2) + "\n";

    std::error_code error;
    const fs::path directory = path_.parent_path();
    if (!directory.empty()) fs::create_directories(directory, error);
    if (error) {
        Log::Error("Settings: cannot create {} ({})", directory.string(), error.message());
        return false;
    }
    if (keepCopyBeforeSave_) {
        if (!KeepCorruptCopy()) return false;
        keepCopyBeforeSave_ = false;
    }

    // A crash before the rename leaves this temporary file behind and the old settings intact;
    // the next save simply truncates it.
    const fs::path temporary = path_.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Settings: cannot write {} ({})", temporary.string(), ErrnoText());
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = written ? "" : ErrnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("Settings: cannot write {} ({})", temporary.string(), written ? ErrnoText() : writeError);
        fs::remove(temporary, error);
        return false;
    }
    if (::rename(temporary.c_str(), path_.c_str()) != 0) {
        Log::Error("Settings: cannot replace {} ({})", path_.string(), ErrnoText());
        fs::remove(temporary, error);
        return false;
    }
    SyncDirectory(directory);
    return true;
}

}  // namespace engine
