#include "engine/platform/Settings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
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
        dir_ = fs::temp_directory_path() /
               ("moodslope-settings-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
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
        settings.SetString("retyped", "now a string");
        settings.SetInt("gone", 1);
        settings.DeleteKey("gone");
        ASSERT_TRUE(settings.Save());
    }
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
    WriteText(file().string() + ".tmp", "{\"frameRate\": 12");
    Settings afterCrash(file());
    EXPECT_EQ(afterCrash.GetInt("frameRate"), 30);
    EXPECT_EQ(problems(), 0);

    afterCrash.SetInt("frameRate", 60);
    ASSERT_TRUE(afterCrash.Save());
    EXPECT_EQ(Settings(file()).GetInt("frameRate"), 60);
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(SettingsTest, CorruptFileGivesDefaultsAndIsKept) {
    const std::string corrupt = "{\"frameRate\": 60, \"\": 0.5";  // cut short
    for (const char* text : {corrupt.c_str(), "[1, 2]", "\x01\x02 binary"}) {
        log_.Clear();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteText(file(), text);

        Settings settings(file());
        EXPECT_FALSE(settings.HasKey("frameRate")) << text;
        EXPECT_EQ(problems(), 1) << text;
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
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadText(file().string() + ".corrupt"), "first");
    EXPECT_EQ(ReadText(file().string() + ".corrupt.1"), "second {");
}

TEST_F(SettingsTest, UnwritableLocationFailsTheSaveAndSaysSo) {
    // A folder that cannot exist because a file holds its name (works even for root).
    WriteText(dir_ / "blocker", "");
    Settings settings(dir_ / "blocker" / "settings.json");
    settings.SetInt("frameRate", 60);
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(log_.CountLevel(LogLevel::error), 1);
}

TEST_F(SettingsTest, DefaultPathFollowsXdgAndTheOverride) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    EXPECT_EQ(Settings::DefaultFilePath(), dir_ / "moodslope" / "settings.json");
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // only absolute paths count
    EXPECT_NE(Settings::DefaultFilePath().string().rfind("relative", 0), 0u);
    if (oldXdg)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");

    Settings::SetDefaultPath(file());
    EXPECT_EQ(Settings::Default().path(), file());
    Settings::Default().SetInt("frameRate", 45);
    ASSERT_TRUE(Settings::Default().Save());
    EXPECT_EQ(Settings(file()).GetInt("frameRate"), 45);
}

}  // namespace
}  // namespace engine
