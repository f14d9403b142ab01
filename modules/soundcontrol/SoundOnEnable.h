#pragma once

#include "engine/core/Component.h"

namespace WispModules::SoundControl {

class Sound;

/// Plays a sound each time its object (or the component) is enabled.
class SoundOnEnable final : public engine::Component {
public:
    Sound* playSound = nullptr;

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;
};

/// Plays sounds named by animation events.
class AnimationSoundIndex final : public engine::Component {
public:
    void PlaySound(const Sound* sound);
};

}  // namespace WispModules::SoundControl
