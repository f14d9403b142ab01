#include "game/challenges/ChallengeText.h"

#include "game/challenges/Challenge.h"

#include <fmt/format.h>

namespace ChallengeText {

std::string Number(float value) {
    return fmt::format("{}", value);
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
