#include "game/flow/GameController.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/timecontrol/TimeMorpher.h"

MOODSLOPE_COMPONENT(GameController)

using engine::Input;
using engine::KeyCode;

void GameController::Reflect(engine::Reflector& r) {
    r.Field("timeSpeedSpeedUp", timeSpeedSpeedUp);
    r.Field("timeSpeedSlowDown", timeSpeedSlowDown);
}

void GameController::Setup() {
    timeScalePause = WispModules::TimeControl::TimeMorpher::AddTimeScale();
    timeScalePause->timeScale = 0.0f;
    timeScalePause->target = 0.0f;
}

bool GameController::GameplayInputAllowed() {
    if (!engine::Runtime::Exists() || !exists()) return false;
    return instance()->gameplayInputAllowed();
}

void GameController::StartPlaying() {
    isStarted_ = true;
    onGameStart.Raise();
    timeScalePause->target = 1.0f;
    timeScalePause->speed = timeSpeedSpeedUp;
}

void GameController::PauseGame() {
    isPaused_ = true;
    timeScalePause->target = 0.0f;
    timeScalePause->speed = timeSpeedSlowDown;
}

void GameController::UnpauseGame() {
    isPaused_ = false;
    timeScalePause->target = 1.0f;
    timeScalePause->speed = timeSpeedSpeedUp;
}

void GameController::Update() {
    if (!isStarted_) {
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) StartPlaying();
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        if (isPaused_) {
            UnpauseGame();
        } else {
            PauseGame();
        }
    }
}

void GameController::OnDestroy() {
    // The time control outlives the scene: a frozen factor must not keep the next one still.
    if (timeScalePause) timeScalePause->Destroy();
    SceneSingleton::OnDestroy();
}
