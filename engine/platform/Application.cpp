/*
 * Starts links in a separate browser process, reports version and system, and paces the frame
 * loop. OpenURL hands each process it starts to one shared ChildWaiter. FramePacer::Wait picks a
 * rate from the Application settings, lets NextStart work out the deadline and sleeps until then.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeReset.h"
#include "engine/platform/ChildWaiter.h"
#include "engine/platform/Window.h"

#include <spawn.h>
#include <sys/utsname.h>

#include <thread>

extern char** environ;

namespace engine {

void Application::SetVSyncCount(int count) {
    vSyncCount_ = count < 0 ? 0 : count;
    if (Window* window = Window::Current()) window->ApplyVSync(vSyncCount_);
}

std::vector<std::string> Application::BrowserCommand(std::string_view url) {
    return {browserProgram_, std::string(url)};
}

// Built on first use and destroyed at normal process exit, which joins its thread.
ChildWaiter& Application::browserChildren() {
    static ChildWaiter waiter;
    return waiter;
}

bool Application::OpenURL(std::string_view url) {
    if (url.empty()) {
        Log::Warning("OpenURL: empty link, nothing opened");
        return false;
    }
    std::vector<std::string> command = BrowserCommand(url);
    std::vector<char*> argv;
    // These pointers reach into the strings of `command`, which must stay alive and unchanged
    // until the spawn returns.
    for (auto& part : command) argv.push_back(part.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself instead of setting errno.
    const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning("OpenURL: could not start {} ({})", command[0], rc);
        return false;
    }
    browserChildren().Add(pid);
    return true;
}

std::string Application::version() { return MOODSLOPE_VERSION; }

std::string Application::operatingSystem() {
    utsname info{};
    if (uname(&info) != 0) return "Linux";
    return fmt::format("{} {} {}", info.sysname, info.release, info.machine);
}

// At 50 frames per second the period is 20 ms. With a last start at 100 ms, ending at 110 gives
// 120; ending at 130 still gives 120, so the next frame starts at once and keeps the cadence;
// ending at 150 gives 150, a fresh start.
FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point lastStart, Clock::time_point now,
                                                    int targetFrameRate) {
    if (targetFrameRate <= 0) return now;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    const auto due = lastStart + period;
    if (due < now - period) return now;
    return due;
}

float FramePacer::Wait() {
    auto now = Clock::now();
    if (!started_) {
        started_ = true;
        lastStart_ = now;
        // The first call has no earlier start to measure from.
        return 0.0f;
    }
    // No target with vertical sync off is the uncapped choice: the next frame starts at once.
    const bool uncapped = Application::targetFrameRate() <= 0 && Application::vSyncCount() == 0;
    const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate()
                     : uncapped                         ? 0
                                                        : fallbackRate;
    const auto next = NextStart(lastStart_, now, rate);
    if (next > now) {
        std::this_thread::sleep_until(next);
        now = Clock::now();
    }
    const float seconds = std::chrono::duration<float>(now - lastStart_).count();
    // Frames are due on a fixed cadence from the deadline, so oversleeping a little now does
    // not push every later frame back.
    lastStart_ = next > lastStart_ ? next : now;
    return seconds;
}

}  // namespace engine

// The flag is static and outlives a runtime, so a leftover request would otherwise still stand in
// the next one.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("quit request", [] { engine::Application::ResetQuit(); })
