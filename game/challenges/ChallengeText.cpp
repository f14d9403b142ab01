#include "game/challenges/ChallengeText.h"

#include "game/challenges/Challenge.h"

#include <fmt/format.h>

namespace ChallengeText {

std::string Number(float value) {
    return fmt::format("{}", value);
}

std::string Description(Challenge& challenge, bool withProgress) {
    const float required = challenge.required();
    std::string text = challenge.challengeDescription;
    // "{}" in the description stands for the requirement (one the weather moves, say).
    if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, Number(required));
    // A one-step challenge (one pickup, say) is done or not: no count to show.
    if (required <= 1.0f) return text;
    const std::string done = withProgress ? challenge.progressString() : std::string("0");
    return text + " - " + done + "/" + Number(required);
}

std::string Progress(Challenge& challenge, bool started) {
    return (started ? challenge.progressString() : std::string("0")) + "/" + Number(challenge.required());
}

}  // namespace ChallengeText
