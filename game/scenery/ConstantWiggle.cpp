#include "game/scenery/ConstantWiggle.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/weather/WeatherController.h"

#include <bit>
#include <cstdint>

MOODSLOPE_COMPONENT(ConstantWiggle)

void ConstantWiggle::Reflect(engine::Reflector& r) {
    r.Field("wiggle", wiggle);
    r.Field("frequencyPerWeatherIntensity", frequencyPerWeatherIntensity);
    r.Field("strengthPerWeatherIntensity", strengthPerWeatherIntensity);
}

void ConstantWiggle::Awake() {
    originalFrequency = wiggle.frequency.value;
    originalStrength = wiggle.strength.value;
    ResetPhase();
}

void ConstantWiggle::OnEnable() {
    ResetPhase();
}

void ConstantWiggle::ResetPhase() {
    // Neighbours must not sway in step. The phase is hashed from where the object stands, not
    // drawn from the shared generator, so pooled scenery never shifts the hills a seed gives.
    std::uint32_t h =
        std::bit_cast<std::uint32_t>(transform().position().x) * 0x9E3779B1u ^ ++uses_ * 0x85EBCA77u;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    wiggle.Reset(static_cast<float>(h % 6283u) * 0.001f);
}

void ConstantWiggle::Update() {
    const WeatherController* weather =
        WeatherController::Exists(*this) ? WeatherController::GetInstance(*this) : nullptr;
    const float i = weather ? weather->intensity() : 0.0f;
    wiggle.frequency.value = originalFrequency * frequencyPerWeatherIntensity.Evaluate(i);
    wiggle.strength.value = originalStrength * strengthPerWeatherIntensity.Evaluate(i);
    wiggle.Update(engine::Time::deltaTime());
    transform().SetLocalRotation(engine::QuaternionAngleZ(wiggle.value));
}
