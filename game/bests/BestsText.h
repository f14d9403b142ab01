#pragma once
// How the bests read on screen.

#include <string>
#include <vector>

struct RideBests;

namespace BestsText {

/// One best as the start screen shows it: its value over a short word for what it is.
struct Entry {
    std::string value;  ///< "1234 m"
    std::string label;  ///< "farthest"
};

/// Every best that is set, in the order distance, height, speed, challenges; a best never set
/// (0) is left out, so nothing stored gives none.
std::vector<Entry> Entries(const RideBests& bests);
/// The banner for a best beaten this run ("distance", "height", "speed" or "challenges"):
/// "New best distance: 1234 m".
std::string Beaten(const std::string& kind, const RideBests& run);

}  // namespace BestsText
