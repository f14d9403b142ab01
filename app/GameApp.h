#pragma once
// One run of the game: settings, content, the runtime and its frame loop, and the figures.

#include "app/AppOptions.h"

class GameApp {
public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}
    /// The process exit code.
    int Run();

private:
    bool WriteStats(double simulatedSeconds, long long frames, double wallSeconds) const;

    AppOptions options_;
};
