#include "game/rider/SpeedFlareController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/player/RailPhysicsObjectController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

MOODSLOPE_COMPONENT(SpeedFlareController)

namespace {
// A phase in 0..2π from a position: the same place gives the same phase on every ride, and the
// game's seeded sequence is left alone.
float PhaseFrom(float a, float b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u) * 6.2831853f;
}
}  // namespace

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
        flareSpriteOpacities.push_back(sprite->color.a);
    }
    soundAir = GetComponentInChildren<engine::AudioSource>(true);
    airShaker.Start(airShake);
    const engine::Vector3 at = transform().position();
    wobbleX.Reset(PhaseFrom(at.x, at.y));
    wobbleY.Reset(PhaseFrom(at.y + 1.0f, at.x));
    speed = 0.0f;
    Refresh();
}

void SpeedFlareController::OnDestroy() {
    airShaker.Stop();
}

void SpeedFlareController::FixedUpdate() {
    Step(engine::Time::fixedDeltaTime());
}

void SpeedFlareController::Step(float dt) {
    const RailPhysicsObjectController* body = railPhysics.Get();
    speed = body ? std::max(glm::length(body->velocity()) - minimumSpeed, 0.0f) : 0.0f;
    for (auto* wobble : {&wobbleX, &wobbleY}) {
        wobble->frequency.value = speed * frequencyPerSpeed;
        wobble->frequency.SetTarget(wobble->frequency.value);
        wobble->Update(dt);
    }
    soundAirValue = soundAirSpeed.Move(soundAirValue, speed, dt);
    Refresh();
}

void SpeedFlareController::Refresh() {
    const float s = std::sqrt(speed * scalePerSpeed);
    transform().SetLocalScale({(wobbleX.value + 1.0f) * s, (wobbleY.value + 1.0f) * s, s});
    for (std::size_t i = 0; i < flareSprites.size(); ++i)
        if (engine::SpriteRenderer* sprite = flareSprites[i].Get())
            sprite->color.a = flareSpriteOpacities[i] * opacityPerSpeed * speed;
    airShaker.Set(speed, std::sqrt(speed));
    if (engine::AudioSource* source = soundAir.Get()) {
        source->pitch = std::sqrt(soundAirValue * soundAirPitchPerSpeed);
        source->volume = soundAirVolumePerSpeed * soundAirValue;
    }
}
