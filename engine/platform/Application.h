#pragma once
// Application services: the target frame rate and vertical sync, quitting, opening a link in
// the system browser, and what the application is.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ChildWaiter;

class Application {
public:
    /// Frames per second the frame loop aims for; -1 (the default) means as fast as the
    /// display's vertical sync allows, and with vertical sync off as fast as the machine can.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    /// Swaps wait for this many display refreshes (0: off). Applied to the window at once when
    /// there is one; headless runs only remember it.
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count);

    /// Asks the frame loop to end after the current frame (closing the window does this).
    static void Quit() { quitRequested_ = true; }
    static bool isQuitRequested() { return quitRequested_; }
    /// For tests and a second run in the same process.
    static void ResetQuit() { quitRequested_ = false; }

    /// Hands the link to the system browser. The program is started directly with the link
    /// as its single argument, never through a shell, so nothing in the link is interpreted.
    /// Returns false (with a logged warning) when the program could not be started. The
    /// program runs on its own; its end is collected by browserChildren(), never waited for.
    static bool OpenURL(std::string_view url);
    /// The browsers OpenURL started that have not ended yet.
    static ChildWaiter& browserChildren();
    /// The program OpenURL starts; "xdg-open" unless changed (tests point it elsewhere).
    static void SetBrowserProgram(std::string program) { browserProgram_ = std::move(program); }
    /// The argument vector OpenURL starts, program first.
    static std::vector<std::string> BrowserCommand(std::string_view url);

    static std::string version();
    /// "Linux 6.1.0 x86_64" and the like.
    static std::string operatingSystem();

private:
    static inline int targetFrameRate_ = -1;
    static inline int vSyncCount_ = 1;
    static inline bool quitRequested_ = false;
    static inline std::string browserProgram_ = "xdg-open";
};

/// Holds the frame loop to Application::targetFrameRate by sleeping (never spinning) until
/// the next frame is due. Without a target rate it holds `fallbackRate` (the display's
/// refresh), so a loop whose vertical sync does not block (virtual displays) still rests;
/// without a target and with vertical sync off (the uncapped choice) it never waits.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Call once per frame after presenting. Returns the seconds the last frame took,
    /// wall clock, start to start (for the next Runtime::Frame).
    float Wait();
    int fallbackRate = 60;

    /// When the next frame should start, given when the last one started and when this one
    /// ended. A loop that fell more than a frame behind starts over from `now` instead of
    /// racing to catch up.
    static Clock::time_point NextStart(Clock::time_point lastStart, Clock::time_point now,
                                       int targetFrameRate);

private:
    Clock::time_point lastStart_{};
    bool started_ = false;
};

}  // namespace engine
