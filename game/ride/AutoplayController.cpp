#include "game/ride/AutoplayController.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/flow/GameController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/RailAgent.h"
#include "game/world/WorldProgressionController.h"

std::optional<AutoplayStyle> ParseAutoplayStyle(std::string_view text) {
    for (AutoplayStyle style : {AutoplayStyle::none, AutoplayStyle::good, AutoplayStyle::bad})
        if (text == AutoplayStyleName(style)) return style;
    return std::nullopt;
}

std::string_view AutoplayStyleName(AutoplayStyle style) {
    switch (style) {
        case AutoplayStyle::none:
            return "none";
        case AutoplayStyle::good:
            return "good";
        case AutoplayStyle::bad:
            return "bad";
    }
    return "good";
}

AutoplayController* AutoplayController::Install(AutoplayStyle style) {
    engine::GameObject* object = engine::GameObject::Create("Autoplay");
    object->DontDestroyOnLoad();
    auto* autoplay = object->AddComponent<AutoplayController>();
    autoplay->style = style;
    autoplay->source_ = std::make_shared<engine::ScriptedInputSource>();
    engine::Input::SetSource(autoplay->source_);
    return autoplay;
}

bool AutoplayController::WantsDive() const {
    switch (style) {
        case AutoplayStyle::none:
            return false;
        case AutoplayStyle::good:
            return GoodWantsDive();
        case AutoplayStyle::bad:
            return BadWantsDive();
    }
    return false;
}

// The mirror of a good player: pressing where a dive brakes or wastes itself. Diving up a climb
// pulls the rider back along the rail, and a dive held over the crest cuts the launch short.
bool AutoplayController::BadWantsDive() const {
    if (!WorldProgressionController::exists()) return false;
    PlayerCharacterController* rider = WorldProgressionController::instance()->player();
    if (!rider) return false;
    if (rider->state() == RailPhysicsState::physics) return rider->velocity().y > 0.0f;  // rising
    const RailAgent* agent = rider->agent.Get();
    if (!agent || agent->useOverride) return true;  // leaving over a crest
    if (agent->line.y >= 0.0f) return true;         // climbing
    // Downhill: keep holding only just past a hilltop, where the crest's dive still counts.
    return false;
}

bool AutoplayController::GoodWantsDive() const {
    if (!WorldProgressionController::exists()) return false;
    PlayerCharacterController* rider = WorldProgressionController::instance()->player();
    if (!rider) return false;
    if (rider->state() == RailPhysicsState::physics)
        return rider->velocity().y < 0.0f;  // falling: land sooner
    const RailAgent* agent = rider->agent.Get();
    if (!agent || agent->useOverride || agent->line.y >= 0.0f) return false;  // climbing or leaving
    // Downhill: dive unless a hilltop is just ahead.
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    const float x = rider->transform().position().x;
    if (const GroundSegmentController* next = main ? main->GetGroundHillPast(x) : nullptr) {
        const float hilltop = next->start().x + next->widthLeft;
        if (hilltop - x < releaseBeforeHilltop) return false;
    }
    return true;
}

void AutoplayController::Update() {
    if (!source_) return;
    // Hold start while a run controller waits for it (a fresh one after every scene load).
    const GameController* game = GameController::exists() ? GameController::instance() : nullptr;
    if (game && !game->isStarted()) {
        source_->Press(engine::KeyCode::Return);
        return;
    }
    source_->Release(engine::KeyCode::Return);
    const bool dive = game && WantsDive();
    if (dive == diving_) return;
    diving_ = dive;
    if (dive) {
        source_->Press(diveKey_);
        ++presses_;
    } else {
        source_->Release(diveKey_);
    }
}
