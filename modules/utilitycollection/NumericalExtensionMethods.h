#pragma once

#include <string>

namespace WispModules::UtilityCollection::NumericalExtensionMethods {

/// Maps value from one range onto another, not clamped.
inline float LinearRemap(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                         float newRangeMax) {
    return (value - valueRangeMin) / (valueRangeMax - valueRangeMin) * (newRangeMax - newRangeMin) +
           newRangeMin;
}
/// -value with probability negativeProbability (the global generator).
float WithRandomSign(float value, float negativeProbability);
int WithRandomSign(int value, float negativeProbability);
/// Whole minutes and seconds: 75.9 → "1:15", or "01:15" with two-digit minutes.
std::string TimeString(float time, bool twoDigitMinutes);

}  // namespace WispModules::UtilityCollection::NumericalExtensionMethods
