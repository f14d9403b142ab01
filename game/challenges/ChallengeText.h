#pragma once
// The texts the challenge panel and indicator show.

#include <string>

class Challenge;

namespace ChallengeText {

/// A number in its shortest form: 60 reads "60", 2.5 reads "2.5".
std::string Number(float value);
/// The description ("{}" in it replaced by the requirement); with `withProgress` and more than
/// one step to go, followed by " - <progress>/<required>" (progress with the challenge's
/// decimals).
std::string Description(Challenge& challenge, bool withProgress);
/// "<progress>/<required>" for the indicator; "0/<required>" before any progress.
std::string Progress(Challenge& challenge, bool started);

}  // namespace ChallengeText
