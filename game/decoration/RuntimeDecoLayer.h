#pragma once
// A decoration layer in use on one ground layer, shared by consecutive biomes that both name
// it, so its spacing carries on through their blend zone.

class GroundDecoLayer;

namespace engine {
class Transform;
}

class RuntimeDecoLayer {
public:
    /// Draws the first spacing.
    RuntimeDecoLayer(int groundLayer, GroundDecoLayer& decoLayer);

    int groundLayer = 0;
    GroundDecoLayer* decoLayer = nullptr;
    /// How many laid-out biomes use this entry.
    int stack = 1;
    /// The summed strength of those biomes at the generation edge.
    float opacity = 0.0f;
    /// Distance left to the next spawn, world units at full strength.
    float distance = 0.0f;

    /// The generation edge moved from x - delta to x: spends the distance by the strength and
    /// spawns at the edge plus what remains each time it runs out. Frozen at strength 0.
    void MoveDistance(engine::Transform& container, float x, float delta);
};
