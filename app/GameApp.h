#pragma once
// One run of the game: settings, content, the runtime and its frame loop, and the figures.

#include "app/AppOptions.h"
#include "game/ride/RunRecording.h"

#include <optional>

class GameApp {
public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}
    /// The process exit code.
    int Run();

private:
    /// Puts the replay's input in place of the live one, and the recorder in front of both.
    void WrapInput(std::optional<RunRecording>& replay, RunRecording& recording) const;
    bool WriteStats(double simulatedSeconds, long long frames, double wallSeconds) const;

    AppOptions options_;
};
