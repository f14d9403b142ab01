#include "game/bests/BestsText.h"

#include "game/ride/RideBests.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace BestsText {

namespace {

// Whole metres, rounded down: a best of 23.9 m has not yet reached 24.
std::string Whole(double value) {
    return fmt::format("{}", static_cast<long long>(std::floor(value)));
}

}  // namespace

std::string Summary(const RideBests& bests) {
    std::vector<std::string> parts;
    if (bests.distance > 0.0) parts.push_back(Whole(bests.distance) + " m");
    if (bests.height > 0.0f) parts.push_back(Whole(bests.height) + " m high");
    if (bests.speed > 0.0f) parts.push_back(Whole(bests.speed) + " m/s");
    if (bests.challenges > 0)
        parts.push_back(fmt::format("{} challenge{}", bests.challenges, bests.challenges == 1 ? "" : "s"));
    std::string line;
    for (const std::string& part : parts) line += (line.empty() ? "" : "  \xC2\xB7  ") + part;
    return line;
}

std::string Beaten(const std::string& kind, const RideBests& run) {
    if (kind == "distance") return "New best distance: " + Whole(run.distance) + " m";
    if (kind == "height") return "New best height: " + Whole(run.height) + " m";
    if (kind == "speed") return "New best speed: " + Whole(run.speed) + " m/s";
    if (kind == "challenges") return fmt::format("New best: {} challenges in a run", run.challenges);
    return "New best " + kind;
}

}  // namespace BestsText
