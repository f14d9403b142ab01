/*
 * Checks how the device id is derived from a machine id and an application id, and how the
 * system's name is read from os-release text. The derivation and the parser take their input as
 * arguments, so fixed strings cover the edge cases. The remaining checks ask the running machine
 * and hold only for the form of the answers.
 */
#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace engine {
namespace {

TEST(DeviceInfo, TheDeviceIdIsAKeyedHashThatRevealsNotTheMachineId) {
    const std::string machine = "0123456789abcdef0123456789ABCDEF";
    const std::string app = "868de57f12dc4e8c9730852c480e3c34";
    const std::string id = DeviceInfo::ApplicationSpecificId(machine, app);
    // The pattern is that of a version 4 UUID: the third group starts with 4 and the fourth with
    // 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(DeviceInfo::ApplicationSpecificId(machine + "\n", app), id)
        << "stable; the file's newline is ignored";
    EXPECT_NE(DeviceInfo::ApplicationSpecificId("0123456789abcdef0123456789abcdee", app), id);
    EXPECT_NE(DeviceInfo::ApplicationSpecificId(machine, "00000000000000000000000000000001"), id)
        << "another application gets another id for the same machine";
    std::string bare = id;
    // Without the dashes a run of 16 digits from the machine id would show up; with them no run is
    // longer than 12.
    std::erase(bare, '-');
    EXPECT_EQ(bare.find("0123456789abcdef"), std::string::npos);
    // In turn: empty, too short, 32 characters with a g that is no hex digit, and 34 digits. Each
    // gives an empty id.
    for (const char* bad :
         {"", "0123", "0123456789abcdef0123456789abcdeg", "0123456789abcdef0123456789abcdef00"})
        EXPECT_EQ(DeviceInfo::ApplicationSpecificId(bad, app), "") << bad;
}

TEST(DeviceInfo, TheRunningMachinesIdIsNotItsMachineId) {
    std::ifstream file("/etc/machine-id");
    std::string machineId;
    if (!(file >> machineId)) GTEST_SKIP() << "no /etc/machine-id here";
    const std::string id = DeviceInfo::deviceUniqueIdentifier();
    // 32 hex digits and 4 dashes.
    ASSERT_EQ(id.size(), 36u);
    std::string bare = id;
    std::erase(bare, '-');
    EXPECT_NE(bare, machineId);
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
}

TEST(DeviceInfo, ReadsThePrettyNameOfTheSystem) {
    // PRETTY_NAME wins even when NAME comes first, quotes of either kind are removed and escaped
    // ones resolved. Without it NAME is used, and empty text gives "Linux".
    const std::pair<const char*, const char*> cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"# comment\nPRETTY_NAME='Arch Linux'\n", "Arch Linux"},
        {"PRETTY_NAME=Plain\n", "Plain"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\""},
        {"NAME=Fedora\n", "Fedora"},
        {"", "Linux"},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(DeviceInfo::PrettyNameFromOsRelease(text), expected) << text;
    EXPECT_NE(DeviceInfo::operatingSystem().find(", Linux "), std::string::npos)
        << DeviceInfo::operatingSystem();
    EXPECT_FALSE(DeviceInfo::deviceName().empty());
}

}  // namespace
}  // namespace engine
