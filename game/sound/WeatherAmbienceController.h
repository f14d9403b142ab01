#pragma once
// The weather's ambience: a calm bed and a storm bed, cross-faded by the scene's weather
// intensity with equal power, so the total level stays even through the change.

#include "engine/core/Component.h"
#include "game/sound/LoopingSound.h"

namespace WispModules::SoundControl {
class Sound;
}

class WeatherAmbienceController final : public engine::Component {
public:
    WispModules::SoundControl::Sound* calmSound = nullptr;
    WispModules::SoundControl::Sound* stormSound = nullptr;
    /// Level of the calm bed at full weather and of the storm bed at none.
    float calmAtStorm = 0.0f;
    float stormAtCalm = 0.0f;

    /// The intensity the beds were last set for.
    float heardIntensity() const { return heard_; }

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnDisable() override;

private:
    LoopingSound calm_, storm_;
    float heard_ = 0.0f;
};
