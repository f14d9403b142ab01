#pragma once
// The scene's ambience: looping beds whose volumes follow the weather and the biomes around
// the rider. Weather sounds take their volume and pitch from curves of the intensity; each
// biome's own loop fills whatever the weather sounds leave of full volume, by the biome's
// weight at the rider. One player per clip, made the first time the clip is heard and kept
// looping (silent at volume 0) for the scene's life, so a bed never restarts from its top.
//
// A clip that holds no sound (its file is missing or unreadable, which its loader has
// already reported) gets no player: it stays silent and the rest of the ambience plays on.

#include "engine/math/AnimationCurve.h"
#include "modules/singletons/SceneSingleton.h"

#include <map>
#include <vector>

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine
class AmbiencePlayer;

class AmbienceController final : public WispModules::Singletons::SceneSingleton<AmbienceController> {
public:
    /// A sound of the weather.
    struct WeatherAmbience {
        engine::AnimationCurve volumeByWeatherIntensity;
        engine::AnimationCurve pitchByWeatherIntensity;
        engine::AudioClip* clip = nullptr;
        void Reflect(engine::Reflector& r);
    };

    /// Where every ambience player is routed (authored).
    engine::AudioMixerGroup* ambienceGroup = nullptr;
    /// In list order; a later entry with the same clip replaces an earlier one's volume.
    std::vector<WeatherAmbience> weatherAmbiences;

    /// The player of `clip`, made (playing, looping, at volume 0) the first time; nullptr for
    /// no clip or a clip without sound.
    AmbiencePlayer* GetAmbience(engine::AudioClip* clip);
    /// Every player made so far, by clip.
    const std::map<engine::AudioClip*, AmbiencePlayer*>& activeAmbiences() const { return activeAmbiences_; }

    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    std::map<engine::AudioClip*, AmbiencePlayer*> activeAmbiences_;
};
