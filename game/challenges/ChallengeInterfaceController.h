#pragma once
// The challenge panel: a new challenge is presented (its description in a first place while the
// game slows down, then moved aside), its progress follows in the text, progress and decline
// fire effects, and a completion is celebrated (checkbox, slow motion, then the panel goes).
// Effects are fired by event name on this object; what they show is authored on it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/TimerValue.h"

#include <memory>
#include <vector>

namespace engine {
class Text;
}
namespace WispModules::Entities {
class Entity;
}
namespace WispModules::DynamicVariables {
class ModeRelocator;
}
namespace WispModules::TimeControl {
class TimeScale;
}
class Challenge;
class ChallengeController;

class ChallengeInterfaceController final : public engine::Component {
public:
    /// The description and progress.
    engine::Ref<engine::Text> textChallengeDescription;
    /// The panel.
    engine::Ref<WispModules::Entities::Entity> entityChallenge;
    /// The completion checkbox.
    engine::Ref<WispModules::Entities::Entity> entityCheckbox;
    /// Moves the description: mode 0 while presented, mode 1 aside.
    engine::Ref<WispModules::DynamicVariables::ModeRelocator> textRelocator;
    /// All four run on interface time, so they keep their real length in slow motion.
    WispModules::DynamicVariables::TimerValue presentTime;
    WispModules::DynamicVariables::TimerValue completeTime;
    WispModules::DynamicVariables::TimerValue presentEffectDelay;
    WispModules::DynamicVariables::TimerValue completeDelay;
    /// Game time scale while a challenge is presented, and while a completion is celebrated.
    float presentTimeScale = 0.5f;
    float completeTimeScale = 0.5f;

    /// This panel's own factor in the global time scale; made at creation, dropped with it.
    std::shared_ptr<WispModules::TimeControl::TimeScale> timeScaleChallenge;
    /// Progress at the last increase effect.
    float lastIncreaseValue = 0.0f;
    bool lastWasIncrease = false;

    void OnChallengeStart(Challenge* challenge);
    void OnChallengeProgress(Challenge* challenge, float delta);
    void OnChallengeCompleted(Challenge* challenge);

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listen();
    void SetText(Challenge& challenge, bool withProgress);
    void FireOnPanel(const char* eventName, float multiplier);

    engine::Ref<ChallengeController> controller_;
    std::vector<engine::Subscription> subscriptions_;
    /// The requirement the text shows.
    float shownRequired_ = 0.0f;
    bool firstFrame_ = true;
};
