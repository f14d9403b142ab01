#pragma once
// How the bests read on screen.

#include <string>

struct RideBests;

namespace BestsText {

/// One line of every best that is set, "1234 m  ·  23 m high  ·  41 m/s  ·  6 challenges";
/// empty when there is none.
std::string Summary(const RideBests& bests);
/// The banner for a best beaten this run ("distance", "height", "speed" or "challenges"):
/// "New best distance: 1234 m".
std::string Beaten(const std::string& kind, const RideBests& run);

}  // namespace BestsText
