/*
 * Brings a drawn hill into buildable ranges, driven by a table that pairs each field's authored
 * name with its member and limits. Clamp walks the table once, rewrites the hill in place and
 * returns one record per changed field.
 */
#include "game/ground/HillLimits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace HillLimits {

namespace {

struct Range {
    const char* field;
    float HillParameters::*member;
    float lowest, highest;
    /// Used for a non-finite value.
    float neutral;
};

// A row's position becomes Correction::index, so reordering rows changes what callers see. A new
// row needs kFieldCount raised with it.
constexpr std::array<Range, kFieldCount> kRanges{{
    {"width", &HillParameters::width, kMinimumWidth, kMaximumWidth, kMinimumWidth},
    {"height", &HillParameters::height, -kMaximumHeight, kMaximumHeight, 0.0f},
    {"sharpnessLeftLow", &HillParameters::leftLowSharpness, 0.0f, kMaximumSharpness, 1.0f},
    {"sharpnessLeftHigh", &HillParameters::leftHighSharpness, 0.0f, kMaximumSharpness, 1.0f},
    {"sharpnessRightHigh", &HillParameters::rightHighSharpness, 0.0f, kMaximumSharpness, 1.0f},
    {"sharpnessRightLow", &HillParameters::rightLowSharpness, 0.0f, kMaximumSharpness, 1.0f},
    {"leftRightRatio", &HillParameters::leftRightRatio, 0.0f, 1.0f, 0.5f},
    {"deltaHeight", &HillParameters::deltaHeight, -kMaximumHeight, kMaximumHeight, 0.0f},
}};

}  // namespace

std::vector<Correction> Clamp(HillParameters& hill) {
    std::vector<Correction> out;
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        const Range& range = kRanges[i];
        float& value = hill.*range.member;
        const float used =
            std::isfinite(value) ? std::clamp(value, range.lowest, range.highest) : range.neutral;
        // A NaN never equals its replacement, so it is always recorded. A width of 0.25 becomes 1
        // and is recorded too.
        if (used == value) continue;
        out.push_back({i, range.field, value, used});
        value = used;
    }
    return out;
}

}  // namespace HillLimits
