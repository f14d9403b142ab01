#pragma once
// A typical view of the game, built from the game's own templates and art: the sky, a far
// ground layer and the main one (body, grass and snow), the rider with its shadow, a spray of
// particles and the two read-outs, seen by the game's perspective camera. Tests look at its
// pixels; benchmarks time preparing its frame.

#include "engine/core/GameObject.h"
#include "engine/math/Types.h"

#include <vector>

class GroundMeshesController;

namespace engine {
class Camera;
}

namespace moodslope::scenarios {

struct TypicalView {
    engine::Camera* camera = nullptr;
    engine::GameObject* rider = nullptr;
    std::vector<GroundMeshesController*> mainPieces;
    std::vector<GroundMeshesController*> farPieces;
    /// World x where the main layer starts, and its height there.
    float groundStartX = -40.0f;

    /// Builds it in the active scene (a runtime must exist). The rider stands on the hills at
    /// x = 0; the camera looks at it from `distance` away.
    static TypicalView Build(float distance = 22.0f);
    /// The main layer's surface height at world x.
    static float SurfaceAt(float x);
};

/// The local outline of one hill piece of `width` that starts at (0, 0): a rounded bump that
/// ends `drop` lower.
std::vector<engine::Vector2> HillCurve(float width, float drop, int points);

}  // namespace moodslope::scenarios
