#pragma once
// Screen-wide post-processing. What the game uses is a depth-of-field blur: while its
// override is active, the whole picture is blurred, more the larger the focal length.

#include "engine/core/Component.h"

namespace engine {

struct DepthOfField {
    bool active = false;
    /// 0..300 (millimetres, as a photographer would say); 0 leaves the picture sharp.
    float focalLength = 0.0f;
    void Reflect(Reflector& r);
};

class PostProcessVolume : public Component {
public:
    /// Whether the volume's profile carries a depth-of-field override at all.
    bool hasDepthOfField = true;
    DepthOfField depthOfField;
    /// 0..1: how much of the volume applies.
    float weight = 1.0f;

    /// The blur strength 0..1 of the strongest enabled volume this frame.
    static float ActiveBlur();
    /// Blur radius in pixels of a 720 pixel high picture at full strength.
    static constexpr float kMaxBlurRadius = 12.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
