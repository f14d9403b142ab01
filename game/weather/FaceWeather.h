#pragma once
// What the player's face asks of the weather, as the game's frames see it: whether the face
// steers the weather now (the sentiment link follows a face and streams), and each answer the
// service gave with a face in view. The link reports into it; the weather reads it at fixed
// points of a frame (whether the face steers, once a frame; the answer, when the weather eases).
//
// The face is outside input like the keys: a recorded run notes what it read, frame by frame,
// and a replay reads the recorded values in place of a live face, so a run the face steered
// rides again the same. Frames are counted as the recording counts them (the first frame of
// the run is 0); before it, the face steers nothing.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class FaceWeather {
public:
    using SteeringChanges = std::vector<std::pair<std::int64_t, bool>>;
    using Answers = std::vector<std::pair<std::int64_t, float>>;

    /// Whether the face steers the weather this frame. `live` is what the link says now; the
    /// first ask of a frame decides for the whole frame (a replay's recorded value wins).
    static bool Steers(bool live);

    /// An answer with a face in view: the weather's target (0..1) the face asks for. Kept until
    /// the weather takes it; a newer answer replaces one not yet taken.
    static void Answer(float target);
    /// The answer for the weather to take this frame, if one came.
    static std::optional<float> TakeAnswer();

    /// Notes, from now on, every change of steering and every answer taken into these lists
    /// (a run's recording); null stops noting.
    static void Record(SteeringChanges* steering, Answers* answers);
    /// Gives the recorded face back frame by frame; the live link is not listened to any more.
    static void Replay(SteeringChanges steering, Answers answers);
};
