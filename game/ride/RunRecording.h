#pragma once
// A run that can be ridden again: the seed, the frame time and every change of the input the
// game polled, frame by frame. `RecordingInputSource` sits between the game and whatever source
// it had (the window, the scripted player) and notes each change; `ReplayInputSource` feeds a
// recording back through the input system, so the run sees exactly the input it saw before.
//
// On disk a recording is one JSON object: {"format": "moodslope-recording", "version": ...,
// "seed", "frameTime", "frames", "frameTimes": [[frame, seconds]...], "timeline": [[frame,
// snapshot]...]}, "heldWeather" when the run held the weather at one intensity, "face":
// {"steers": [[frame, bool]...], "answers": [[frame, target]...]} when the player's face steered
// the weather (FaceWeather), and for a kept best run "ghost": {"interval", "samples"}
// (GhostTrack), which a replay ignores. Anything else (unparsable, truncated, another format or game version, values
// out of range) is refused with the reason.

#include "engine/input/InputSource.h"
#include "game/ride/GhostTrack.h"
#include "game/weather/FaceWeather.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RunRecording {
    static constexpr const char* kFormat = "moodslope-recording";

    std::string version;
    std::uint32_t seed = 0;
    /// The frame length the run started with (a headless run's fixed one).
    float frameTime = 1.0f / 60.0f;
    /// Frames the run lasted.
    std::int64_t frames = 0;
    /// (frame, seconds) wherever a frame's length differs from the one before it.
    std::vector<std::pair<std::int64_t, float>> frameTimes;
    /// (frame, what was held) wherever the input differs from the frame before it.
    std::vector<std::pair<std::int64_t, engine::InputSnapshot>> timeline;
    /// The weather intensity the run held from its start (0..1), if it held one: the weather
    /// moves the speed limits, so a replay must hold it too.
    std::optional<float> heldWeather;
    /// What the player's face asked of the weather: where its steering began and ended, and
    /// each answer the weather took (the service's answers come by the wall clock, so a replay
    /// reads them from here).
    FaceWeather::SteeringChanges faceSteers;
    FaceWeather::Answers faceAnswers;
    /// Where the rider went, for a best run kept as a ghost; empty in a plain recording.
    GhostTrack ghost;

    /// The length of frame `frame` (0-based).
    float FrameTimeAt(std::int64_t frame) const;

    nlohmann::ordered_json ToJson() const;
    /// Writes beside `file` and renames over it, so a crash leaves the old file or the new one.
    bool Save(const std::filesystem::path& file) const;
    /// The recording in `file`, or nothing with `error` saying why it is refused. `version` is
    /// the game's: a recording from another version is refused.
    static std::optional<RunRecording> Load(const std::filesystem::path& file, const std::string& version,
                                            std::string& error);
};

/// Passes the wrapped source's input on unchanged and notes it into a recording.
class RecordingInputSource final : public engine::InputSource {
public:
    /// `inner` may be null: nothing is held then.
    RecordingInputSource(std::shared_ptr<engine::InputSource> inner, RunRecording& recording);
    void Poll(engine::InputSnapshot& now) override;

private:
    std::shared_ptr<engine::InputSource> inner_;
    RunRecording& recording_;
    std::int64_t frame_ = 0;
};

/// Plays a recording's input back, one poll a frame; a quit asked of the wrapped source (the
/// window's close button) still gets through.
class ReplayInputSource final : public engine::InputSource {
public:
    ReplayInputSource(RunRecording recording, std::shared_ptr<engine::InputSource> live);
    void Poll(engine::InputSnapshot& now) override;

private:
    RunRecording recording_;
    std::shared_ptr<engine::InputSource> live_;
    std::size_t next_ = 0;
    std::int64_t frame_ = 0;
    engine::InputSnapshot held_;
};
