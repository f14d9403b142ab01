/*
 * Gathers text about the machine from system files and POSIX calls. The helpers in the unnamed
 * namespace turn a missing or malformed source into an empty result, which the public functions
 * take as the cue to try the next source or a fallback. The device id is worked out once and kept
 * for the life of the process; the other answers are read afresh on each call.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// The game's own application id: the key that makes its device ids its own. Not a secret; it
// only keeps them apart from every other program's.
constexpr std::string_view kApplicationId = "868de57f12dc4e8c9730852c480e3c34";

// Turns 32 hex digits into 16 bytes, or nothing for any other length or character. Trailing
// whitespace is dropped first because a machine-id file ends with a newline; a UUID with dashes is
// 36 characters and is refused.
std::optional<std::array<unsigned char, 16>> ParseId(std::string_view hex) {
    while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.back()))) hex.remove_suffix(1);
    if (hex.size() != 32) return std::nullopt;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < 32; ++i) {
        const int c = std::tolower(static_cast<unsigned char>(hex[i]));
        const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0) return std::nullopt;
        // Two digits fill one byte, high half first: for "86" the byte is 0x08 after the 8 and
        // 0x86 after the 6.
        bytes[i / 2] = static_cast<unsigned char>(bytes[i / 2] << 4 | v);
    }
    return bytes;
}

// A file that cannot be opened and an empty one both give an empty string, so callers need a
// single test before moving on.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trimmed(std::string text) {
    // Device tree strings end with a NUL byte, which would otherwise stay in the model name.
    while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.back())) || text.back() == '\0'))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

/// One os-release value: unquoted, or in single or double quotes with backslash escapes.
std::string Unquote(std::string_view value) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        const char quote = value.front();
        value = value.substr(1, value.size() - 2);
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // A backslash escapes only inside double quotes: it is dropped and the next character
            // taken as it is, so \$ gives $. One that ends the value stays.
            if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
            out += value[i];
        }
        return out;
    }
    return std::string(value);
}

}  // namespace

std::string DeviceInfo::ApplicationSpecificId(std::string_view machineId, std::string_view appId) {
    const auto machine = ParseId(machineId);
    const auto app = ParseId(appId);
    if (!machine || !app) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The machine id is the key and the application id the message, so the result does not give
    // the machine id back. SHA-256 yields 32 bytes, of which the first 16 are used.
    if (!HMAC(EVP_sha256(), machine->data(), static_cast<int>(machine->size()), app->data(), app->size(),
              digest, &length) ||
        length < 16)
        return {};
    // A version 4 UUID in form, so it reads like any other device id.
    digest[6] = static_cast<unsigned char>((digest[6] & 0x0F) | 0x40);
    // The top two bits become 10, the UUID variant: 0xF3 turns into 0xB3, so the fourth group
    // starts with 8, 9, a or b.
    digest[8] = static_cast<unsigned char>((digest[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the usual 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string DeviceInfo::deviceUniqueIdentifier() {
    // The lambda runs once, on the first call, so an empty result is kept too and the warning is
    // logged at most once.
    static const std::string id = [] {
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            std::string derived = ApplicationSpecificId(ReadFile(path), kApplicationId);
            if (!derived.empty()) return derived;
        }
        Log::Warning("Device info: this system has no machine id; the device id is left empty");
        return std::string();
    }();
    return id;
}

std::string DeviceInfo::deviceName() {
    char name[256] = {};
    // One byte less than the buffer is offered, so a name cut short still ends in the zero set
    // above.
    if (gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

std::string DeviceInfo::deviceModel() {
    for (const char* path : {"/sys/class/dmi/id/product_name", "/sys/firmware/devicetree/base/model"}) {
        std::string model = Trimmed(ReadFile(path));
        if (!model.empty()) return model;
    }
    return {};
}

std::string DeviceInfo::PrettyNameFromOsRelease(std::string_view text) {
    std::string pretty, name;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        line = Trimmed(line);
        const auto equals = line.find('=');
        // The split is at the first equals sign, so a value may contain more of them.
        if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        if (key == "PRETTY_NAME") pretty = Unquote(std::string_view(line).substr(equals + 1));
        if (key == "NAME") name = Unquote(std::string_view(line).substr(equals + 1));
    }
    // An empty PRETTY_NAME counts as a missing one.
    if (!pretty.empty()) return pretty;
    return name.empty() ? "Linux" : name;
}

std::string DeviceInfo::operatingSystem() {
    std::string release = ReadFile("/etc/os-release");
    if (release.empty()) release = ReadFile("/usr/lib/os-release");
    std::string text = PrettyNameFromOsRelease(release);
    utsname info{};
    if (uname(&info) == 0) text += fmt::format(", {} {}", info.sysname, info.release);
    return text;
}

}  // namespace engine
