#pragma once
// `weather` in --stats-json: the intensity and its target, and what the player was shown at
// the end: the light's strength and colour and the snow overlay's opacity.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light2D;
}
class WeatherOverlayController;

class WeatherStatistics final : public engine::Component {
public:
    engine::Ref<engine::Light2D> light;
    engine::Ref<WeatherOverlayController> overlay;

    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
};
