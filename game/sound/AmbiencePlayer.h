#pragma once
// One looping ambience clip on its own object: the ambience controller sets `volume` and
// `pitch` every frame and Apply hands them to the audio source.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AmbiencePlayer final : public engine::Component {
public:
    float volume = 0.0f;
    float pitch = 1.0f;

    /// The audio source on this object, taken at creation.
    engine::AudioSource* audioSource() const { return audioSource_.Get(); }
    /// Copies volume and pitch to the audio source.
    void Apply();

    void Awake() override;

private:
    engine::Ref<engine::AudioSource> audioSource_;
};
