/*
 * Checks three static parts of the platform layer: handing a link to the browser program, working
 * out when the next frame is due, and keeping the screen size. The link test goes through a real
 * child process and reads what it recorded, while the other two compare plain return values.
 * Browser program and screen size are shared by the whole process, so the tests that change them
 * set them again at the end.
 */
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using engine::Application;
using engine::FramePacer;

TEST(Application, OpenURLHandsTheLinkOverAsOneArgumentWithoutAShell) {
    // A stand-in browser that writes down the arguments it got, one per line.
    const testsupport::PrivateTempDir folder("moodslope-url");
    const std::filesystem::path& dir = folder.path();
    const std::filesystem::path script = dir / "fake-browser.sh";
    const std::filesystem::path record = dir / "fake-browser.args";
    const std::filesystem::path marker = dir / "pwned";
    {
        std::ofstream out(script);
        // The script writes under a temporary name and renames at the end, so once the record
        // exists it is complete and the wait below can go by existence alone.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string()
            << ".tmp'\n"
            << "mv '" << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    Application::SetBrowserProgram(script.string());
    // A shell would split this at the space, run touch after the semicolon and expand $(id).
    // Passed on as one argument, it comes back as a single unchanged line.
    const std::string url = "https://example.org/a b?x=1;touch " + marker.string() + "&y=$(id)";
    ASSERT_TRUE(Application::OpenURL(url));
    // Waits at most 200 * 10 ms = 2 s, because OpenURL may return before the script has finished.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker)) << "nothing in the link ran";

    EXPECT_FALSE(Application::OpenURL(""));
    Application::SetBrowserProgram((dir / "no-such-browser").string());
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
    Application::SetBrowserProgram("xdg-open");
}

TEST(FramePacer, NextFrameIsDueOnACadenceAndALateLoopStartsOver) {
    using Clock = FramePacer::Clock;
    const Clock::time_point start{};
    const auto ms = [](int n) { return std::chrono::milliseconds(n); };
    // 50 frames a second: one every 20 ms from the last start.
    EXPECT_EQ(FramePacer::NextStart(start, start + ms(5), 50), start + ms(20));
    // The frame was due at 20 ms and it is now 30 ms. The due time is returned although it has
    // passed, which keeps the 20 ms cadence instead of shifting it by 10 ms.
    EXPECT_EQ(FramePacer::NextStart(start, start + ms(30), 50), start + ms(20)) << "slightly late: no sleep";
    EXPECT_EQ(FramePacer::NextStart(start, start + ms(100), 50), start + ms(100)) << "far behind: start over";
    EXPECT_EQ(FramePacer::NextStart(start, start + ms(5), 0), start + ms(5)) << "no target: no wait";
}

TEST(Screen, SizeIgnoresAnEmptyWindowAndTheSafeAreaFollows) {
    engine::Screen::SetSize(800, 600);
    // A size with a zero or negative side is dropped whole, so both calls leave 800 x 600 in
    // place.
    engine::Screen::SetSize(0, 600);
    engine::Screen::SetSize(800, -1);
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine::Screen::height(), 600);
    EXPECT_FLOAT_EQ(engine::Screen::aspect(), 800.0f / 600.0f);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 800, 600}));
    engine::Screen::SetSize(1280, 720);
}
