#pragma once
// The run: the world stands still (time scale 0) until the player starts, then time eases up
// to 1; pausing eases it back down to 0 and resuming up again, through this controller's own
// factor of the time control. The start, pause and resume buttons drive it; Enter or Space
// (or the pad's Start) also starts the run, Escape (or Start) pauses and resumes.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/singletons/SceneSingleton.h"
#include "modules/timecontrol/TimeScale.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameController final : public WispModules::Singletons::SceneSingleton<GameController> {
public:
    /// Raised once, when play starts.
    engine::Event<> onGameStart;

    /// Time-scale units per second of unscaled time while easing up to 1, and down to 0.
    float timeSpeedSpeedUp = 1.0f;
    float timeSpeedSlowDown = 2.0f;
    /// The in-play screen (pause button, read-outs) and the pause screen; either may be absent.
    engine::Ref<WispModules::ScreenControl::ScreenBase> screenGameplay;
    engine::Ref<WispModules::ScreenControl::ScreenBase> screenPaused;
    engine::Ref<WispModules::ScreenControl::ScreenInteractable> buttonStart;
    engine::Ref<WispModules::ScreenControl::ScreenInteractable> buttonPause;
    engine::Ref<WispModules::ScreenControl::ScreenInteractable> buttonUnpause;
    /// This controller's factor of the global time scale.
    std::shared_ptr<WispModules::TimeControl::TimeScale> timeScalePause;

    bool isStarted() const { return isStarted_; }
    bool isPaused() const { return isPaused_; }
    bool isPlaying() const { return isStarted_ && !isPaused_; }
    /// Touches and the dive key count as a dive only while this holds: not while a finger
    /// presses the pause button, nor in the frame play started or resumed (the press that did
    /// it is no dive).
    bool gameplayInputAllowed() const;
    /// The active scene's answer; false without a game controller.
    static bool GameplayInputAllowed();

    void StartPlaying();
    void PauseGame();
    void UnpauseGame();

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnDestroy() override;

protected:
    void Setup() override;

private:
    /// Whether `screen` is opening or open (true when there is none).
    static bool ScreenShown(WispModules::ScreenControl::ScreenBase* screen);
    /// The frame in which play last started or resumed.
    std::int64_t resumedFrame_ = -1;
    bool isStarted_ = false;
    bool isPaused_ = false;
    /// The start, pause and resume buttons' releases, ending with the controller.
    std::vector<engine::Subscription> buttons_;
};
