#include "game/weather/FaceWeather.h"

#include "engine/core/RuntimeReset.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <iterator>

namespace {

struct State {
    // Noting a live face.
    FaceWeather::SteeringChanges* recordSteering = nullptr;
    FaceWeather::Answers* recordAnswers = nullptr;
    // Giving a recorded face back.
    bool replaying = false;
    FaceWeather::SteeringChanges replaySteering;
    FaceWeather::Answers replayAnswers;
    // This frame's steering, decided by its first ask.
    std::int64_t steeringFrame = -1;
    bool steering = false;
    // The last steering noted (a recording starts with the face not steering).
    bool notedSteering = false;
    std::optional<float> pending;
    // The frame whose answer was taken: a second take in that frame gets none, live or replayed.
    std::int64_t answerFrame = -1;
};

State& Current() {
    static State state;
    return state;
}

// The frame the recording counts: the runtime's count less the one begun.
std::int64_t ThisFrame() {
    return engine::Time::frameCount() - 1;
}

}  // namespace

MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("face weather", [] { Current() = State{}; })

bool FaceWeather::Steers(bool live) {
    State& s = Current();
    const std::int64_t frame = ThisFrame();
    if (frame < 0) return false;
    if (frame == s.steeringFrame) return s.steering;
    s.steeringFrame = frame;
    if (s.replaying) {
        const auto after = std::upper_bound(s.replaySteering.begin(), s.replaySteering.end(), frame,
                                            [](std::int64_t f, const auto& change) { return f < change.first; });
        s.steering = after != s.replaySteering.begin() && std::prev(after)->second;
    } else {
        s.steering = live;
    }
    // A replay that records itself notes the face it gave back.
    if (s.recordSteering && s.steering != s.notedSteering) s.recordSteering->emplace_back(frame, s.steering);
    s.notedSteering = s.steering;
    return s.steering;
}

void FaceWeather::Answer(float target) {
    State& s = Current();
    if (!s.replaying) s.pending = std::clamp(target, 0.0f, 1.0f);
}

std::optional<float> FaceWeather::TakeAnswer() {
    State& s = Current();
    const std::int64_t frame = ThisFrame();
    if (frame < 0 || frame == s.answerFrame) return std::nullopt;
    std::optional<float> taken;
    if (s.replaying) {
        const auto at = std::lower_bound(s.replayAnswers.begin(), s.replayAnswers.end(), frame,
                                         [](const auto& answer, std::int64_t f) { return answer.first < f; });
        if (at != s.replayAnswers.end() && at->first == frame) taken = at->second;
    } else {
        taken = std::exchange(s.pending, std::nullopt);
    }
    if (!taken) return std::nullopt;
    s.answerFrame = frame;
    if (s.recordAnswers) s.recordAnswers->emplace_back(frame, *taken);
    return taken;
}

void FaceWeather::Record(SteeringChanges* steering, Answers* answers) {
    State& s = Current();
    s.recordSteering = steering;
    s.recordAnswers = answers;
}

void FaceWeather::Replay(SteeringChanges steering, Answers answers) {
    State& s = Current();
    s.replaying = true;
    s.pending.reset();
    s.replaySteering = std::move(steering);
    s.replayAnswers = std::move(answers);
}
