#pragma once
// The storm's haze: the air's colour (a WeatherColor) laid over the far backdrop, the sky,
// the clouds and the far hills. Rather than a full-screen pass added over them, the haze goes
// into their own shaders: every frame "_Haze" on their shared materials is the air's colour
// times its alpha, which those shaders add to their colour before the global light, and
// "_hazeAmount" is 1. While the air is fully transparent both are zero, and the shaders leave
// the haze out altogether.

#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {
class Material;
}
class WeatherColor;

class WeatherHazeController final : public engine::Component {
public:
    WeatherColor* weatherColor = nullptr;
    /// Shared materials of everything the haze lies over (authored).
    std::vector<engine::Material*> sharedMaterials;

    /// What the haze adds to the colour under it (rgb, before the light; a is 0).
    engine::Vector4 haze() const { return haze_; }

    void LateUpdate() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Write(const engine::Vector4& haze);

    engine::Vector4 haze_{0.0f};
    bool written_ = false;
};
