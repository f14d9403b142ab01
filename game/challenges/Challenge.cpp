#include "game/challenges/Challenge.h"

#include "engine/reflect/Reflector.h"
#include "game/challenges/ChallengeController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/weather/WeatherController.h"

#include <cmath>
#include <cstdio>

std::string Challenge::progressString() {
    return Format(progress());
}

std::string Challenge::Format(float value) const {
    static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const int digits = decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
    // The panel writes the progress out on every step that moves it, and most steps leave the
    // digits as they were. A value well clear of a rounding boundary reads as its scaled value
    // rounded (and its sign) say, so the text written for those is kept; one near a boundary is
    // always written anew, as printf rounds it.
    const double scaled = static_cast<double>(value) * kScale[digits];
    const double units = std::nearbyint(scaled);
    const bool clear = std::isfinite(scaled) && std::abs(scaled - units) < 0.499;
    const bool negative = std::signbit(value);
    if (clear && digits == formattedDigits_ && units == formattedUnits_ && negative == formattedNegative_)
        return formatted_;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
    if (clear) {
        formatted_ = text;
        formattedUnits_ = units;
        formattedDigits_ = digits;
        formattedNegative_ = negative;
    }
    return text;
}

float Challenge::required() {
    const bool overWeather = !requiredProgressOverWeather.keys.empty();
    const bool overTime = !requiredFactorOverTime.keys.empty();
    if (!overWeather && !overTime) return requiredProgress;
    float raw = overWeather ? requiredProgressOverWeather.Evaluate(WeatherController::CurrentIntensity())
                            : requiredProgress;
    if (overTime) raw *= requiredFactorOverTime.Evaluate(cache().secondsRunning);
    // As the panel shows it: a requirement of 47.43 reads 47.4, and 47.4 completes it.
    const float scale = std::pow(10.0f, static_cast<float>(decimals < 0 ? 0 : (decimals > 6 ? 6 : decimals)));
    return std::round(raw * scale) / scale;
}

void Challenge::StartChallenge(std::function<void(float)> onProgress, std::function<void()> onComplete) {
    progressCallback = std::move(onProgress);
    completeCallback = std::move(onComplete);
    ChallengeCache& state = cache();
    state.isActive = true;
    state.secondsRunning = 0.0f;
}

void Challenge::AdvanceTime(float seconds) {
    ChallengeCache& state = cache();
    if (!state.isActive) return;
    state.secondsRunning += seconds;
    // A requirement that came down to the progress standing (the last height flown, the gems
    // so far) is met without waiting for the next change of progress.
    if (state.progress >= required()) CompleteChallenge();
}

void Challenge::SetProgress(float value) {
    ChallengeCache& state = cache();
    if (!state.isActive) return;
    const float old = state.progress;
    state.progress = value;
    const float needed = required();
    if (needed > 1.0f && progressCallback) progressCallback(value - old);
    if (state.progress >= needed) CompleteChallenge();
}

void Challenge::CompleteChallenge() {
    ChallengeCache& state = cache();
    state.isActive = false;
    state.progress = 0.0f;
    state.secondsRunning = 0.0f;
    // The callback may start another round on this very challenge; call a copy.
    if (std::function<void()> done = completeCallback) done();
}

bool Challenge::IsAnOption(const void*) const {
    const ChallengeController* c = controller();
    if (!c) return false;
    return c->completed >= minimumCompletedChallenges && c->previousChallenge != this;
}

bool Challenge::ShowIndicator() {
    return isActive() && !showIndicatorTime.inUse;
}

void Challenge::Bind(ChallengeController& controller, PlayerCharacterController& rider) {
    controller_ = &controller;
    rider_ = &rider;
    progressCallback = {};
    completeCallback = {};
    subscriptions.clear();
    SetCache(ChallengeCache{});
    Subscribe(rider);
}

ChallengeController* Challenge::controller() const {
    return controller_.Get();
}
PlayerCharacterController* Challenge::rider() const {
    return rider_.Get();
}

void Challenge::Reflect(engine::Reflector& r) {
    r.Field("challengeIcon", challengeIcon);
    r.Field("challengeDescription", challengeDescription);
    r.Field("requiredProgress", requiredProgress);
    r.Field("requiredProgressOverWeather", requiredProgressOverWeather);
    r.Field("requiredFactorOverTime", requiredFactorOverTime);
    r.Field("decimals", decimals);
    r.Field("minimumCompletedChallenges", minimumCompletedChallenges);
    r.Field("chance", chance);
    r.Field("showIndicatorTime", showIndicatorTime);
    r.Field("lightIncreaseEffects", lightIncreaseEffects);
    r.Field("increaseEffectPowerRange", increaseEffectPowerRange);
    r.Field("noDecreaseEffects", noDecreaseEffects);
}
