#include "game/flow/GameController.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "modules/timecontrol/TimeMorpher.h"

MOODSLOPE_COMPONENT(GameController)

using engine::Input;
using engine::KeyCode;

void GameController::Reflect(engine::Reflector& r) {
    r.Field("timeSpeedSpeedUp", timeSpeedSpeedUp);
    r.Field("timeSpeedSlowDown", timeSpeedSlowDown);
    r.Field("screenGameplay", screenGameplay);
    r.Field("screenPaused", screenPaused);
    r.Field("buttonStart", buttonStart);
    r.Field("buttonPause", buttonPause);
    r.Field("buttonUnpause", buttonUnpause);
}

void GameController::Setup() {
    timeScalePause = WispModules::TimeControl::TimeMorpher::AddTimeScale();
    timeScalePause->timeScale = 0.0f;
    timeScalePause->target = 0.0f;
    if (auto* b = buttonStart.Get())
        buttons_.push_back(b->onInteractRelease.Listen(this, &GameController::StartPlaying));
    if (auto* b = buttonPause.Get())
        buttons_.push_back(b->onInteractRelease.Listen(this, &GameController::PauseGame));
    if (auto* b = buttonUnpause.Get())
        buttons_.push_back(b->onInteractRelease.Listen(this, &GameController::UnpauseGame));
}

bool GameController::gameplayInputAllowed() const {
    const auto* pause = buttonPause.Get();
    return isStarted_ && !isPaused_ && !(pause && pause->isInteracting()) &&
           engine::Time::frameCount() != resumedFrame_;
}

bool GameController::GameplayInputAllowed() {
    if (!engine::Runtime::Exists() || !exists()) return false;
    return instance()->gameplayInputAllowed();
}

void GameController::StartPlaying() {
    if (auto* s = screenGameplay.Get()) s->Open();
    resumedFrame_ = engine::Time::frameCount();
    isStarted_ = true;
    onGameStart.Raise();
    timeScalePause->target = 1.0f;
    timeScalePause->speed = timeSpeedSpeedUp;
}

void GameController::PauseGame() {
    if (auto* s = screenPaused.Get()) s->Open();
    isPaused_ = true;
    timeScalePause->target = 0.0f;
    timeScalePause->speed = timeSpeedSlowDown;
}

void GameController::UnpauseGame() {
    if (auto* s = screenGameplay.Get()) s->Open();
    resumedFrame_ = engine::Time::frameCount();
    isPaused_ = false;
    timeScalePause->target = 1.0f;
    timeScalePause->speed = timeSpeedSpeedUp;
}

bool GameController::ScreenShown(WispModules::ScreenControl::ScreenBase* screen) {
    // A scene without that screen (a bare test scene) keeps the keys working.
    return !screen || screen->isOpen();
}

void GameController::Update() {
    // A key that already pressed a control this frame (Enter on the selected button) is spent.
    const engine::EventSystem* events = engine::EventSystem::current();
    auto pressed = [events](KeyCode k) {
        return Input::GetKeyDown(k) && !(events && events->KeyUsedThisFrame(k));
    };
    // A dialog is answered first: no key starts, pauses or resumes the run behind it.
    if (WispModules::ScreenControl::ScreenBase::ModalScreenOver(nullptr)) return;
    // The run's keys belong to the screens that offer them: Start pressed on the settings
    // screen or in the tutorial neither starts nor resumes the ride behind it.
    if (!isStarted_) {
        if (!ScreenShown(buttonStart.Get() ? buttonStart->screen() : nullptr)) return;
        if (pressed(KeyCode::Return) || pressed(KeyCode::Space) || pressed(KeyCode::GamepadStart))
            StartPlaying();
    } else if (!ScreenShown((isPaused_ ? screenPaused : screenGameplay).Get())) {
        return;
    } else if (pressed(KeyCode::Escape) || pressed(KeyCode::GamepadStart)) {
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
