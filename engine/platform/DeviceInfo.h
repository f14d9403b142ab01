#pragma once
// What the game may tell a service about the machine it runs on. Nothing here reveals more
// than it must: the device id is made for this application alone, so it cannot be matched
// with what other programs report from the same machine.

#include <string>
#include <string_view>

namespace engine {

class DeviceInfo {
public:
    /// A stable identifier of this machine for this game only: a keyed hash (HMAC-SHA256) of
    /// the system's machine id and the game's own application id, shaped as a UUID. The
    /// machine id itself never leaves the process. Empty (with a warning) when the system has
    /// no machine id.
    static std::string deviceUniqueIdentifier();
    /// The host name.
    static std::string deviceName();
    /// The machine model as the firmware names it; empty when the system does not know it.
    static std::string deviceModel();
    /// The distribution's pretty name and the kernel: "Debian GNU/Linux 12 (bookworm), Linux 6.1.0".
    static std::string operatingSystem();

    /// The derivation behind deviceUniqueIdentifier: `machineId` is 32 hex digits (as in
    /// /etc/machine-id), `appId` likewise. Empty for a malformed id.
    static std::string ApplicationSpecificId(std::string_view machineId, std::string_view appId);
    /// PRETTY_NAME from the text of an os-release file (NAME when there is none, "Linux" when
    /// there is neither).
    static std::string PrettyNameFromOsRelease(std::string_view text);
};

}  // namespace engine
