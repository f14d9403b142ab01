#pragma once
// Turns its object about z at a steady rate (a pinwheel in the meadow), from a random angle
// each time it is enabled. It keeps turning in slow motion and while paused: it runs on the
// interface's unscaled frame time.

#include "engine/core/Component.h"

class ConstantRotate final : public engine::Component {
public:
    /// Degrees per second (negative turns clockwise).
    float rotate = 90.0f;

    /// The angle about z now, degrees in (-360, 360).
    float angle() const { return angle_; }

    void Reflect(engine::Reflector& r) override;
    void OnEnable() override;
    void Update() override;

private:
    unsigned uses_ = 0;
    float angle_ = 0.0f;
};
