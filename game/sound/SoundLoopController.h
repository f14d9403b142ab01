#pragma once
// One bed that plays for as long as the component is enabled (the music).

#include "engine/core/Component.h"
#include "game/sound/LoopingSound.h"

namespace WispModules::SoundControl {
class Sound;
}

class SoundLoopController final : public engine::Component {
public:
    WispModules::SoundControl::Sound* loopSound = nullptr;
    /// A factor on the sound's own volume.
    float volume = 1.0f;

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnDisable() override;

private:
    LoopingSound bed_;
};
