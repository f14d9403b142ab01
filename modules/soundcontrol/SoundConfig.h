#pragma once

#include "engine/reflect/Reflector.h"
#include "modules/singletons/Config.h"

#include <string>
#include <vector>

namespace engine {
class AudioMixer;
}

namespace WispModules::SoundControl {

class SoundMixerParameter;

/// Packaged as the resource "Config/SoundConfig".
class SoundConfig final : public Singletons::Config<SoundConfig> {
public:
    std::vector<engine::AudioMixer*> _audioMixers;
    /// Prefix of the stored-setting keys of persisted parameters ("<prefix>-<parameterName>").
    std::string playerPreferencesKey = "sound";
    /// Set up when the manager is, and eased every frame.
    std::vector<SoundMixerParameter*> parameters;

    const std::vector<engine::AudioMixer*>& audioMixers() const { return _audioMixers; }

    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::SoundControl
