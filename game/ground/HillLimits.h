#pragma once
// The ranges a drawn hill must lie in for a piece to be built from it: a piece narrower than a
// unit (or of no width) never fills the view, a hill thousands of units high makes millions of
// outline points, and non-finite or huge coordinates end the physics engine. Values from the
// authored settings (or from a blend of them) are clamped into these ranges before a piece is
// made.

#include "game/ground/HillShape.h"

#include <cstddef>
#include <vector>

namespace HillLimits {

constexpr float kMinimumWidth = 1.0f;
constexpr float kMaximumWidth = 1000.0f;
/// Largest hill height and end height, either sign.
constexpr float kMaximumHeight = 1000.0f;
/// Largest handle length, in halves of the flank's width.
constexpr float kMaximumSharpness = 10.0f;
constexpr int kMinimumResolutionPerWidth = 1;
constexpr int kMaximumResolutionPerWidth = 16;

/// The fields of HillParameters that are checked.
constexpr std::size_t kFieldCount = 8;

/// One field of a drawn hill that was out of range: which (0..kFieldCount-1), its name as
/// authored in groundSettings, what was drawn and what is used instead.
struct Correction {
    std::size_t index = 0;
    const char* field = nullptr;
    float drawn = 0.0f;
    float used = 0.0f;
};

/// Clamps every field of `hill` into its range (a non-finite value takes the neutral value of
/// its field) and reports what changed; empty (and allocation-free) for a usable hill.
std::vector<Correction> Clamp(HillParameters& hill);

}  // namespace HillLimits
