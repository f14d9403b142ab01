/*
 * Flips signs at random and formats seconds as clock text. Each sign flip takes one draw from the
 * global generator, so it advances the game's random sequence.
 */
#include "modules/utilitycollection/NumericalExtensionMethods.h"

#include "engine/math/Random.h"

namespace WispModules::UtilityCollection::NumericalExtensionMethods {

float WithRandomSign(float value, float negativeProbability) {
    return engine::Random::value() < negativeProbability ? -value : value;
}

int WithRandomSign(int value, float negativeProbability) {
    return engine::Random::value() < negativeProbability ? -value : value;
}

std::string TimeString(float time, bool twoDigitMinutes) {
    // The casts drop fractions: 125.5 gives 2 minutes and 5 seconds, "2:05". Minutes never roll
    // into hours, so 3600 gives "60:00".
    const int minutes = static_cast<int>(time / 60.0f);
    const int seconds = static_cast<int>(time - static_cast<float>(minutes) * 60.0f);
    std::string text;
    if (minutes <= 9 && twoDigitMinutes) text += '0';
    text += std::to_string(minutes) + ':';
    if (seconds <= 9) text += '0';
    return text + std::to_string(seconds);
}

}  // namespace WispModules::UtilityCollection::NumericalExtensionMethods
