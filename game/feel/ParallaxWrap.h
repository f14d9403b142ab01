#pragma once
// Keeps a parallax layer in view on an endless ride: a layer that drifts a whole period
// behind the view (or ahead of it) moves on by that period, so its repeats never run out.

#include "engine/core/Component.h"

class ParallaxWrap final : public engine::Component {
public:
    /// World units after which the layer repeats (its width, or the spacing of its pieces).
    float period = 100.0f;

    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};
