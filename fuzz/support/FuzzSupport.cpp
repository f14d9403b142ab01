#include "fuzz/support/FuzzSupport.h"

#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzsupport {
namespace {

// Long enough for any honest line (a path deep inside a file, a sentence); a line longer than
// this has written out a value it was handed.
constexpr std::size_t kLongestLogLine = 4096;

void CheckLine(engine::LogLevel, std::string_view text) {
    if (text.size() > kLongestLogLine) {
        std::fprintf(stderr, "log line of %zu characters: %.200s...\n", text.size(),
                     std::string(text).c_str());
        std::abort();
    }
}

}  // namespace

void Start() {
    static const bool started = [] {
        engine::Log::Info("fuzzing");  // makes the console logger exist before it is silenced
        if (auto console = spdlog::get("moodslope")) console->set_level(spdlog::level::off);
        engine::Log::AddListener(&CheckLine);
        return true;
    }();
    (void)started;
}

}  // namespace fuzzsupport
