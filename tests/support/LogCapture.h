#pragma once
// Captures log lines for the lifetime of the object, so a test can check exact texts.

#include "engine/core/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<engine::LogLevel, std::string>>& lines() const { return lines_; }
    /// How many lines of this level contain `text`.
    int Count(engine::LogLevel level, std::string_view text) const;
    bool Has(engine::LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    int CountLevel(engine::LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

}  // namespace testsupport
