#pragma once
// Whether a point of the world is near enough the view to be seen: presentation behaviours
// (swaying trees, wobbling grass, weather tints) ask it and rest while nobody could see them.
// The view's edges are read once per frame (and once per fixed step, where the rig moves)
// from the scene's IWorldView; the question itself is a few comparisons.

#include "engine/math/Types.h"

namespace engine {
class Component;
}

class ViewCulling {
public:
    /// Units kept beyond each side of the view: the widest sprite a behaviour moves reaches
    /// this far from the point it stands on, so a resting one starts before any of it shows.
    static constexpr float kMargin = 12.0f;

    /// Whether `worldPosition` lies within the view's width at its depth, widened by kMargin
    /// at both sides. True when the asker's scene has no view (nothing to save then).
    static bool InView(const engine::Component& asker, const engine::Vector3& worldPosition);
};
