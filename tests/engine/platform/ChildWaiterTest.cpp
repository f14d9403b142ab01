#include "engine/platform/Application.h"
#include "engine/platform/ChildWaiter.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using engine::ChildWaiter;

pid_t Spawn(const std::string& script) {
    std::vector<std::string> parts = {"/bin/sh", "-c", script};
    std::vector<char*> argv;
    for (auto& part : parts) argv.push_back(part.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    return pid;
}

// True when the process has been collected: not even a zombie is left for us to wait on.
bool Collected(pid_t pid) {
    errno = 0;
    return waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

TEST(ChildWaiter, CollectsEachChildWhenItEndsAndLeavesTheRunningOnes) {
    ChildWaiter waiter;
    const pid_t quick = Spawn("exit 3");
    const pid_t later = Spawn("sleep 0.2");
    const pid_t lasting = Spawn("exec sleep 60");
    for (pid_t pid : {quick, later, lasting}) waiter.Add(pid);

    // Polled, not timed: a loaded machine may take a while to run the short ones.
    for (int i = 0; i < 1000 && waiter.running() > 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(waiter.running(), 1u);
    EXPECT_FALSE(waiter.WaitUntilNoneRunning(0.1)) << "one child is still running";
    EXPECT_TRUE(Collected(quick));
    EXPECT_TRUE(Collected(later));
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(quick))) << "no zombie left";

    // A child added after the waiter went idle is collected too.
    const pid_t next = Spawn("true");
    waiter.Add(next);
    kill(lasting, SIGTERM);
    EXPECT_TRUE(waiter.WaitUntilNoneRunning(10.0));
    EXPECT_TRUE(Collected(lasting));
    EXPECT_TRUE(Collected(next));
}

TEST(ChildWaiter, GoingAwayDoesNotWaitForAChildStillRunning) {
    const pid_t lasting = Spawn("exec sleep 60");
    {
        ChildWaiter waiter;
        waiter.Add(lasting);
    }  // a hang here would be the waiter joining on the child
    EXPECT_EQ(waitpid(lasting, nullptr, WNOHANG), 0) << "still ours and still running";
    kill(lasting, SIGKILL);
    EXPECT_EQ(waitpid(lasting, nullptr, 0), lasting);
}

TEST(ChildWaiter, TheBrowserALinkOpensInIsCollected) {
    engine::Application::SetBrowserProgram("true");
    ASSERT_TRUE(engine::Application::OpenURL("https://example.org"));
    EXPECT_TRUE(engine::Application::browserChildren().WaitUntilNoneRunning(10.0));
    engine::Application::SetBrowserProgram("xdg-open");
}

}  // namespace
