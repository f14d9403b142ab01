#pragma once
// The game's log: three levels, one line each. Texts that other code or tests rely on are
// written exactly; everything goes through here so tests can capture it.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { info, warning, error };

/// A listener sees every line after it is written. Returned id removes it again.
using LogListener = std::function<void(LogLevel, std::string_view)>;

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::error, fmt::format(format, std::forward<Args>(args)...));
    }

    static int AddListener(LogListener listener);
    static void RemoveListener(int id);
    /// Below this level nothing reaches the console (listeners still see every line).
    static void SetConsoleLevel(LogLevel level);
};

}  // namespace engine
