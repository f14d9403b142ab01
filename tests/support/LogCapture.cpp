/*
 * Collects log lines through a listener registered for the object's lifetime, and counts them by
 * level and text.
 */
#include "tests/support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture()
    : id_(engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
          lines_.emplace_back(level, std::string(text));
      })) {}

// The listener holds `this`, so it must be gone before `lines_` is destroyed.
LogCapture::~LogCapture() { engine::Log::RemoveListener(id_); }

int LogCapture::Count(engine::LogLevel level, std::string_view text) const {
    int n = 0;
    for (auto& [l, t] : lines_)
        if (l == level && t.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountLevel(engine::LogLevel level) const {
    int n = 0;
    for (auto& line : lines_)
        if (line.first == level) ++n;
    return n;
}

}  // namespace testsupport
