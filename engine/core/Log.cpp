/*
 * Writes each line to a coloured stderr logger, then passes it to the registered listeners. Both
 * live in one state object built on first use, whose mutex guards the listener list and the id
 * counter.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogListener>> listeners;
    int nextId = 1;
    std::shared_ptr<spdlog::logger> console = [] {
        auto logger = spdlog::stderr_color_mt("moodslope");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return logger;
    }();
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::info: return spdlog::level::info;
        case LogLevel::warning: return spdlog::level::warn;
        case LogLevel::error: return spdlog::level::err;
    }
    // Reached only by a value outside the enum, which is logged as an error.
    return spdlog::level::err;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // The text goes in as an argument, so braces inside it are not parsed as a format.
    state.console->log(ToSpd(level), "{}", text);
    // Listeners are called from a copy, after the lock is released, so one may log, add or remove
    // listeners without deadlocking.
    std::vector<LogListener> listeners;
    {
        std::lock_guard lock(state.mutex);
        for (auto& entry : state.listeners) listeners.push_back(entry.second);
    }
    for (auto& listener : listeners) listener(level, text);
}

int Log::AddListener(LogListener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown or already removed id matches nothing and changes nothing.
    std::erase_if(state.listeners, [id](auto& entry) { return entry.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) { State().console->set_level(ToSpd(level)); }

}  // namespace engine
