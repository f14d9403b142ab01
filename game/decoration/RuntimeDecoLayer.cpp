/*
 * Turns the movement of the generation edge into spawns by spending a drawn spacing.
 */
#include "game/decoration/RuntimeDecoLayer.h"

#include "game/decoration/GroundDecoLayer.h"

RuntimeDecoLayer::RuntimeDecoLayer(int layer, GroundDecoLayer& deco)
    : groundLayer(layer), decoLayer(&deco), distance(deco.DrawInterval()) {}

void RuntimeDecoLayer::MoveDistance(engine::Transform& container, float x, float delta) {
    if (opacity <= 0.0f) return;
    distance -= opacity * delta;
    // With distance 1, full strength, delta 3 and a drawn interval of 5, one decoration lands at x
    // + 3.
    while (distance <= 0.0f) {
        distance += decoLayer->DrawInterval();
        decoLayer->SpawnDeco(container, x + distance, opacity, groundLayer);
    }
}
