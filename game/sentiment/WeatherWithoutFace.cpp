#include "game/sentiment/WeatherWithoutFace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/sentiment/GameServerBehaviour.h"
#include "game/sentiment/SentimentLinkSwitch.h"
#include "game/weather/FaceWeather.h"
#include "game/weather/WeatherController.h"

MOODSLOPE_COMPONENT(WeatherWithoutFace)

bool WeatherWithoutFace::FaceDrivesWeather() {
    const SentimentLinkSwitch* link = SentimentLinkSwitch::current();
    const GameServerBehaviour* client = link ? link->client() : nullptr;
    // What the link says now; the frame's first ask decides for the frame, and a replay's
    // recorded face speaks instead of the live one.
    return FaceWeather::Steers(link && link->status() == SentimentLinkSwitch::Status::following && client &&
                               client->state() == GameServerBehaviour::State::Streaming);
}

bool WeatherWithoutFace::ShouldRun() {
    // A scene played without the run's link (a test, a benchmark) keeps the weather it is given,
    // and so does a run whose weather is held (--weather).
    return SentimentLinkSwitch::current() && !FaceDrivesWeather() && !WeatherController::held();
}

void WeatherWithoutFace::Awake() {
    Apply();
}

void WeatherWithoutFace::Update() {
    Apply();
}

void WeatherWithoutFace::Apply() {
    const bool run = ShouldRun();
    for (const auto& component : gameObject().components()) {
        engine::Component* c = component.get();
        if (c == this || c == &transform()) continue;
        if (c->enabled() != run) c->SetEnabled(run);
    }
}
