#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/reflect/Reflector.h"
#include "modules/singletons/Config.h"

#include <string>

namespace WispModules::TimeControl {

/// Packaged as the resource "Config/TimeMorpherConfig".
class TimeMorpherConfig final : public Singletons::Config<TimeMorpherConfig> {
public:
    /// The mixer whose pitch follows the time scale; none disables pitch control.
    engine::AudioMixer* mixer = nullptr;
    /// The exposed mixer parameter holding the pitch.
    std::string pitchParameter;
    /// The pitch at a combined time scale of 0.
    float minimumPitch = 0.0f;
    /// The speed of factors made without one.
    float defaultTimeValueSpeed = 2.0f;
    /// Whether the physics step is scaled with the time scale.
    bool smoothOutFixedDeltaTime = true;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::TimeControl
