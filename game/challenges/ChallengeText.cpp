#include "game/challenges/ChallengeText.h"

#include "game/challenges/Challenge.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>

namespace ChallengeText {

std::string Number(float value) {
    // The requirement is written out on every step that moves the progress, and it hardly ever
    // changes: the last one written is kept (by its bits, so -0 and NaN are told apart too).
    thread_local std::uint32_t lastBits = 0;
    thread_local std::string last;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if (last.empty() || bits != lastBits) {
        last = fmt::format("{}", value);
        lastBits = bits;
    }
    return last;
}

namespace {

// A jump that sinks below the level it left shows no height rather than a negative one (the
// progress itself follows the rider down).
std::string Done(Challenge& challenge, bool started) {
    if (!started) return "0";
    return challenge.progress() < 0.0f ? challenge.Format(0.0f) : challenge.progressString();
}

}  // namespace

std::string Description(Challenge& challenge, bool withProgress) {
    const float required = challenge.required();
    std::string text = challenge.challengeDescription;
    // "{}" in the description stands for the requirement (one the weather moves, say).
    if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, Number(required));
    // A one-step challenge (one pickup, say) is done or not: no count to show.
    if (required <= 1.0f) return text;
    return text + " - " + Done(challenge, withProgress) + "/" + Number(required);
}

std::string Progress(Challenge& challenge, bool started) {
    return Done(challenge, started) + "/" + Number(challenge.required());
}

}  // namespace ChallengeText
