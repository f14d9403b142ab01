/*
 * Drives the flare's size, wobble and opacity, a view shake and an air sound from one number, the
 * rider's speed above minimumSpeed. Awake collects what is to be driven and starts the shake;
 * after that each FixedUpdate runs Step, which works out the new values, and Refresh writes them
 * out. The sprites and their authored opacities are parallel lists, matched by index.
 */
#include "game/rider/SpeedFlareController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/player/RailPhysicsObjectController.h"
#include "game/scenery/LooksRandom.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(SpeedFlareController)

void SpeedFlareController::Reflect(engine::Reflector& r) {
    r.Field("wobbleX", wobbleX);
    r.Field("wobbleY", wobbleY);
    r.Field("minimumSpeed", minimumSpeed);
    r.Field("frequencyPerSpeed", frequencyPerSpeed);
    r.Field("scalePerSpeed", scalePerSpeed);
    r.Field("opacityPerSpeed", opacityPerSpeed);
    r.Field("airShake", airShake);
    r.Field("soundAirPitchPerSpeed", soundAirPitchPerSpeed);
    r.Field("soundAirVolumePerSpeed", soundAirVolumePerSpeed);
    r.Field("soundAirSpeed", soundAirSpeed);
}

void SpeedFlareController::Awake() {
    railPhysics = GetComponentInParent<RailPhysicsObjectController>();
    std::vector<engine::SpriteRenderer*> sprites;
    gameObject().GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    flareSprites.clear();
    flareSpriteOpacities.clear();
    for (engine::SpriteRenderer* sprite : sprites) {
        flareSprites.emplace_back(sprite);
        // Must be read before the Refresh below, which overwrites the sprite's alpha.
        flareSpriteOpacities.push_back(sprite->color.a);
    }
    soundAir = GetComponentInChildren<engine::AudioSource>(true);
    airShaker.Start(airShake);
    const engine::Vector3 at = transform().position();
    // Random phases that never touch the game's seeded sequence.
    wobbleX.Reset(LooksRandom(at, 1u) * 6.2831853f);
    wobbleY.Reset(LooksRandom(at, 2u) * 6.2831853f);
    speed = 0.0f;
    // With speed at 0 this sets scale and alpha to 0, so no flare shows before the first step.
    Refresh();
}

void SpeedFlareController::OnDestroy() {
    // Stop forgets its player, so the second Stop from the shaker's destructor does nothing.
    airShaker.Stop();
}

void SpeedFlareController::FixedUpdate() {
    Step(engine::Time::fixedDeltaTime());
}

void SpeedFlareController::Step(float dt) {
    const RailPhysicsObjectController* body = railPhysics.Get();
    // The floor of 0 keeps the square roots in Refresh valid; at the default minimum, 50 units per
    // second gives 30, and 15 gives 0.
    speed = body ? std::max(glm::length(body->velocity()) - minimumSpeed, 0.0f) : 0.0f;
    for (auto* wobble : {&wobbleX, &wobbleY}) {
        wobble->frequency.value = speed * frequencyPerSpeed;
        // The target is set to the same value, leaving the frequency no gap to close by itself.
        wobble->frequency.SetTarget(wobble->frequency.value);
        wobble->Update(dt);
    }
    soundAirValue = soundAirSpeed.Move(soundAirValue, speed, dt);
    Refresh();
}

void SpeedFlareController::Refresh() {
    // The root makes the flare's area, not its width, grow in proportion to speed: 30 over the
    // minimum gives sqrt(30 * 0.3) = 3.
    const float s = std::sqrt(speed * scalePerSpeed);
    transform().SetLocalScale({(wobbleX.value + 1.0f) * s, (wobbleY.value + 1.0f) * s, s});
    // Alpha is worked out from the stored opacity each time, since scaling the current alpha would
    // compound from step to step.
    for (std::size_t i = 0; i < flareSprites.size(); ++i)
        if (engine::SpriteRenderer* sprite = flareSprites[i].Get())
            sprite->color.a = flareSpriteOpacities[i] * opacityPerSpeed * speed;
    airShaker.Set(speed, std::sqrt(speed));
    if (engine::AudioSource* source = soundAir.Get()) {
        source->pitch = std::sqrt(soundAirValue * soundAirPitchPerSpeed);
        source->volume = soundAirVolumePerSpeed * soundAirValue;
    }
}
