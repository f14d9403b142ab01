/*
 * Turns best figures into display strings, for the start screen's list and for the banner of a
 * best just beaten. Both go through the same rounding, so the two places show the same number for
 * the same best.
 */
#include "game/bests/BestsText.h"

#include "game/ride/RideBests.h"

#include <fmt/format.h>

#include <cmath>

namespace BestsText {

namespace {

// Whole metres, rounded down: a best of 23.9 m has not yet reached 24.
std::string Whole(double value) {
    return fmt::format("{}", static_cast<long long>(std::floor(value)));
}

}  // namespace

std::vector<Entry> Entries(const RideBests& bests) {
    std::vector<Entry> entries;
    // Each unit is added after rounding, so 1234.7 reads "1234 m".
    if (bests.distance > 0.0) entries.push_back({Whole(bests.distance) + " m", "farthest"});
    if (bests.height > 0.0f) entries.push_back({Whole(bests.height) + " m", "highest"});
    if (bests.speed > 0.0f) entries.push_back({Whole(bests.speed) + " m/s", "fastest"});
    if (bests.challenges > 0)
        entries.push_back(
            {fmt::format("{}", bests.challenges), bests.challenges == 1 ? "challenge" : "challenges"});
    return entries;
}

std::string Beaten(const std::string& kind, const RideBests& run) {
    if (kind == "distance") return "New best distance: " + Whole(run.distance) + " m";
    if (kind == "height") return "New best height: " + Whole(run.height) + " m";
    if (kind == "speed") return "New best speed: " + Whole(run.speed) + " m/s";
    if (kind == "challenges") return fmt::format("New best: {} challenges in a run", run.challenges);
    // An unlisted kind still gives a readable banner, without a figure: "time" becomes "New best
    // time".
    return "New best " + kind;
}

}  // namespace BestsText
