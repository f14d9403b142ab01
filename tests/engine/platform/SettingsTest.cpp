/*
 * Exercises the JSON settings store against real files: what it reads, what it refuses, and what a
 * save leaves on disk. A Settings object loads its file when constructed, holds the values in
 * memory and writes them on Save, so most tests save with one object and read back through a
 * second one. Files that cannot be used are left alone on opening and moved aside on saving. Each
 * test works in a temporary folder of its own, and the log capture shows whether problems were
 * reported.
 */
#include "engine/platform/Settings.h"
#include "tests/support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs a
        // writable string, which afterwards holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "moodslope-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path file() const { return dir_ / "settings.json"; }

    // Warnings and errors logged so far.
    int problems() const { return log_.CountLevel(LogLevel::warning) + log_.CountLevel(LogLevel::error); }

    fs::path dir_;
    testsupport::LogCapture log_;
};

TEST_F(SettingsTest, ValuesSurviveSaveAndReopen) {
    {
        Settings settings(file());
        settings.SetInt("frameRate", 60);
        settings.SetFloat("", 0.25f);  // the empty key is a key like any other
        settings.SetFloat("Mixer-Music", -12.5f);
        settings.SetString("name", "rider \"one\"\n");
        settings.SetInt("retyped", 3);
        // The later call replaces value and type together: below, "retyped" reads as a string and
        // no longer as the int 3.
        settings.SetString("retyped", "now a string");
        settings.SetInt("gone", 1);
        settings.DeleteKey("gone");
        ASSERT_TRUE(settings.Save());
    }
    // The first object is gone by now, so these values can have come from the file only.
    Settings reopened(file());
    EXPECT_EQ(reopened.GetInt("frameRate"), 60);
    EXPECT_EQ(reopened.GetFloat(""), 0.25f);
    EXPECT_EQ(reopened.GetFloat("Mixer-Music"), -12.5f);
    EXPECT_EQ(reopened.GetString("name"), "rider \"one\"\n");
    EXPECT_EQ(reopened.GetString("retyped"), "now a string");
    EXPECT_EQ(reopened.GetInt("retyped", -1), -1);  // another type reads as the default
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("missing", 7), 7);
    EXPECT_EQ(reopened.GetFloat("frameRate"), 60.0f);  // an int reads as a float
    EXPECT_EQ(problems(), 0);
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(SettingsTest, NonFiniteFloatsAreRefused) {
    Settings settings(file());
    settings.SetFloat("shake", 0.5f);
    // A refused value does not clear the old one: "shake" stays 0.5, and "other", which had no
    // value before, is not created. That makes two warnings.
    settings.SetFloat("shake", std::numeric_limits<float>::quiet_NaN());
    settings.SetFloat("other", std::numeric_limits<float>::infinity());
    EXPECT_EQ(settings.GetFloat("shake"), 0.5f);
    EXPECT_FALSE(settings.HasKey("other"));
    EXPECT_EQ(log_.Count(LogLevel::warning, "refusing to store"), 2);
}

TEST_F(SettingsTest, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    {
        Settings settings(file());
        settings.SetInt("frameRate", 30);
        ASSERT_TRUE(settings.Save());
    }
    // What a crash after writing the temporary file but before the rename leaves behind.
    const fs::path leftover = file().string() + ".tmp-00000000deadbeef";
    // Cut off in mid-object and with another number, so reading it by mistake would show as a
    // parse warning or as 12 instead of 30.
    WriteText(leftover, "{\"frameRate\": 12");
    Settings afterCrash(file());
    EXPECT_EQ(afterCrash.GetInt("frameRate"), 30);
    EXPECT_EQ(problems(), 0);

    afterCrash.SetInt("frameRate", 60);
    ASSERT_TRUE(afterCrash.Save());
    EXPECT_EQ(Settings(file()).GetInt("frameRate"), 60);
    // The save left nothing of its own behind.
    std::vector<fs::path> entries(fs::directory_iterator(dir_), fs::directory_iterator{});
    // A directory iterator has no fixed order. Sorted, the settings file comes before the
    // leftover, whose name is the same with more after it.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<fs::path>{file(), leftover}));
}

TEST_F(SettingsTest, ALinkPlantedWhereTheTemporaryFileWentIsNotFollowed) {
    const fs::path victim = dir_ / "victim";
    // Writing through the link would replace this text, so finding it unchanged after the save
    // shows that the link was not followed.
    WriteText(victim, "precious");
    // The name earlier versions always wrote to, and so the one to plant a link at.
    fs::create_symlink(victim, file().string() + ".tmp");
    Settings settings(file());
    settings.SetInt("frameRate", 60);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_EQ(Settings(file()).GetInt("frameRate"), 60);
}

TEST_F(SettingsTest, ASettingsFileThatIsALinkStaysOneAndItsTargetIsSaved) {
    // The link's relative target is resolved from the folder the link is in, so "real" has to sit
    // beside the settings file.
    fs::create_directories(dir_ / "real");
    const fs::path target = dir_ / "real" / "settings.json";
    WriteText(target, R"({"frameRate": 30})");
    fs::create_symlink(fs::path("real") / "settings.json",
                       file());  // relative, as dotfile managers make them
    Settings settings(file());
    EXPECT_EQ(settings.GetInt("frameRate"), 30);
    settings.SetInt("frameRate", 60);
    ASSERT_TRUE(settings.Save());
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // the target at 30. The new value has to arrive in the target.
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(Settings(target).GetInt("frameRate"), 60);
}

TEST_F(SettingsTest, AFifoOrDeviceIsRefusedUnreadAndAFifoIsNotSavedOver) {
    const fs::path fifo = dir_ / "fifo.json";
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        Settings settings(fifo);  // opening must not wait for a writer
        EXPECT_TRUE(log_.Has(LogLevel::warning, "is a FIFO"));
        settings.SetInt("frameRate", 60);
        // Replacing the FIFO with a regular file would count as a failure too, hence the check of
        // its type after the refused save.
        EXPECT_FALSE(settings.Save());
        EXPECT_TRUE(fs::is_fifo(fifo));
    }
    // A device that never ends is not read (never saved to: it is not ours to replace).
    Settings zero("/dev/zero");
    EXPECT_TRUE(log_.Has(LogLevel::warning, "is a device"));
    EXPECT_FALSE(zero.HasKey(""));
}

TEST_F(SettingsTest, AFileOfManyMegabytesIsSetAsideUnread) {
    std::string text = "{";
    // The size is tested before each append, so the loop ends just past the limit. The closing
    // entry has no comma after it, which keeps the text valid JSON and leaves its size as the one
    // reason to refuse it.
    for (int i = 0; text.size() <= Settings::kMaxFileBytes; ++i)
        text += "\"key" + std::to_string(i) + "\": 1,";
    text += "\"last\": 1}";
    WriteText(file(), text);
    Settings settings(file());
    EXPECT_FALSE(settings.HasKey("key0"));
    EXPECT_TRUE(log_.Has(LogLevel::warning, "is larger than 4 MiB"));
    settings.SetInt("frameRate", 60);
    ASSERT_TRUE(settings.Save());
    // Opening only skipped the file. The save moves it aside with its full text before the new
    // settings take its place.
    EXPECT_EQ(ReadText(file().string() + ".corrupt"), text);
    EXPECT_EQ(Settings(file()).GetInt("frameRate"), 60);
}

TEST_F(SettingsTest, ValuesOfKindsTheStoreDoesNotUseAreKeptAsTheyAre) {
    // 1e300 is beyond a float and 99999999999 beyond a 32-bit int; the others are a bool, a list
    // and nulls, for which the store has no getter here.
    const nlohmann::json foreign = {{"flag", true},
                                    {"list", {1, {{"deep", nullptr}}}},
                                    {"huge", 1e300},
                                    {"wide", 99999999999LL},
                                    {"nothing", nullptr}};
    // This local hides the fixture's file(), which is why the path is written this->file() below.
    nlohmann::json file = foreign;
    file["frameRate"] = 30;
    WriteText(this->file(), file.dump());
    Settings settings(this->file());
    EXPECT_TRUE(settings.HasKey("flag"));
    EXPECT_EQ(settings.GetInt("wide", -1), -1);  // none of them reads as a value of ours
    // One warning covers all five values.
    EXPECT_EQ(log_.Count(LogLevel::warning, "kept as they are"), 1);
    settings.SetInt("frameRate", 60);
    ASSERT_TRUE(settings.Save());

    nlohmann::json expected = foreign;
    expected["frameRate"] = 60;
    // Parsed values are compared, not text, so key order and spacing in the saved file do not
    // matter.
    EXPECT_EQ(nlohmann::json::parse(ReadText(this->file())), expected);
}

TEST_F(SettingsTest, ManyKeysRoundTrip) {
    // Saving once cost time in the square of the keys; bench_settings measures it now.
    Settings settings(file());
    for (int i = 0; i < 50000; ++i) settings.SetInt("key" + std::to_string(i), i);
    ASSERT_TRUE(settings.Save());
    Settings reopened(file());
    EXPECT_EQ(reopened.GetInt("key0", -1), 0);
    EXPECT_EQ(reopened.GetInt("key49999", -1), 49999);
    EXPECT_EQ(problems(), 0);
}

TEST_F(SettingsTest, CorruptFileGivesDefaultsAndIsKept) {
    // 100,000 nested lists: valid JSON, but refused for its depth, since handling it by recursion
    // could use up the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Each entry pairs a file's text with a part of the warning it must cause.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"frameRate\": 60, \"\": 0.5", "is not valid JSON"},  // cut short
        {"[1, 2]", "holds a JSON array, not an object of settings"},
        {"\"frameRate\"", "holds a JSON string, not an object of settings"},
        {"\x01\x02 binary", "is not valid JSON"},
        {"", "is empty"},
        {" \n", "is empty"},
        {deep, "nests lists and objects deeper than"},
    };
    for (const auto& [text, why] : cases) {
        log_.Clear();
        // A fresh folder for each case: a .corrupt file left by the case before would push this
        // one's copy to another name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteText(file(), text);

        Settings settings(file());
        EXPECT_FALSE(settings.HasKey("frameRate")) << text;
        // One file gives one warning, and reading a missing key adds none.
        EXPECT_EQ(problems(), 1) << text;
        EXPECT_TRUE(log_.Has(LogLevel::warning, why)) << why;
        EXPECT_EQ(ReadText(file()), text) << "opening must not touch the file";

        settings.SetInt("frameRate", 30);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(ReadText(file().string() + ".corrupt"), text);
        EXPECT_EQ(Settings(file()).GetInt("frameRate"), 30);
    }
}

TEST_F(SettingsTest, AnEarlierCorruptCopyIsNotOverwritten) {
    WriteText(file().string() + ".corrupt", "first");
    WriteText(file(), "second {");
    Settings settings(file());
    // No value was set, yet this save still moves the unreadable file aside, and to the next free
    // name because .corrupt is taken.
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadText(file().string() + ".corrupt"), "first");
    EXPECT_EQ(ReadText(file().string() + ".corrupt.1"), "second {");
}

TEST_F(SettingsTest, UnwritableLocationFailsTheSaveAndSaysSo) {
    // A folder that cannot exist because a file holds its name (works even for root).
    WriteText(dir_ / "blocker", "");
    // Nothing can be created below a regular file, so the save fails whatever the user's
    // permissions.
    Settings settings(dir_ / "blocker" / "settings.json");
    settings.SetInt("frameRate", 60);
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(log_.CountLevel(LogLevel::error), 1);
}

TEST_F(SettingsTest, DefaultPathFollowsXdgAndTheOverride) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string because the pointer from getenv may not stay valid once setenv has
    // changed the variable.
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    EXPECT_EQ(Settings::DefaultFilePath(), dir_ / "moodslope" / "settings.json");
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // only absolute paths count
    // rfind with position 0 matches at the very start only, so this says that the path does not
    // begin with "relative".
    EXPECT_NE(Settings::DefaultFilePath().string().rfind("relative", 0), 0u);
    // A variable that was not set is removed again, not left behind as an empty one.
    if (oldXdg)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");

    // Points the shared store at this test's folder, so that the save below does not write to the
    // user's own settings.
    Settings::SetDefaultPath(file());
    EXPECT_EQ(Settings::Default().path(), file());
    Settings::Default().SetInt("frameRate", 45);
    ASSERT_TRUE(Settings::Default().Save());
    EXPECT_EQ(Settings(file()).GetInt("frameRate"), 45);
}

}  // namespace
}  // namespace engine
