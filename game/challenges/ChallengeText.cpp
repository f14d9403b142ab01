#include "game/challenges/ChallengeText.h"

#include "game/challenges/Challenge.h"

#include <fmt/format.h>

namespace ChallengeText {

std::string Number(float value) {
    return fmt::format("{}", value);
}

std::string Description(Challenge& challenge, bool withProgress) {
    // A one-step challenge (one pickup, say) is done or not: no count to show.
    if (challenge.requiredProgress <= 1.0f) return challenge.challengeDescription;
    const std::string done = withProgress ? challenge.progressString() : std::string("0");
    return challenge.challengeDescription + " - " + done + "/" + Number(challenge.requiredProgress);
}

std::string Progress(Challenge& challenge, bool started) {
    return (started ? challenge.progressString() : std::string("0")) + "/" +
           Number(challenge.requiredProgress);
}

}  // namespace ChallengeText
