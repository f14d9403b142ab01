#pragma once
// A small indicator with the running challenge's icon and its progress over the required
// amount, shown while the challenge is worth watching (each kind says when) and for a while
// after a change of progress where the challenge asks for that.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "modules/dynamicvariables/TimerValue.h"

#include <vector>

namespace engine {
class Text;
class UiImage;
}  // namespace engine
namespace WispModules::Entities {
class Entity;
}
class Challenge;
class ChallengeController;

class ChallengeIndicatorController final : public engine::Component {
public:
    engine::Ref<engine::UiImage> challengeIcon;
    /// "<progress>/<required>".
    engine::Ref<engine::Text> textProgress;
    engine::Ref<WispModules::Entities::Entity> indicatorEntity;
    /// Longest time (seconds of game time) the indicator stays after a completion.
    float maxPostCompletionTime = 1.0f;
    /// Icon and text colour after an increase, and after a decrease.
    engine::Color colorIncrease{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color colorDecrease{1.0f, 0.5f, 0.45f, 1.0f};
    /// Time the indicator is still forced visible.
    WispModules::DynamicVariables::TimerValue showTimer;

    /// Whether the indicator asks to be visible this frame.
    bool wantsVisible() const { return wantsVisible_; }

    void OnChallengeStart(Challenge* challenge);
    void OnChallengeProgress(Challenge* challenge, float delta);
    void OnChallengeCompleted(Challenge* challenge);

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;

private:
    void Listen();
    void SetColor(const engine::Color& color);
    void SetText(Challenge& challenge, bool started);

    engine::Ref<ChallengeController> controller_;
    /// The requirement the text shows.
    float shownRequired_ = 0.0f;
    std::vector<engine::Subscription> subscriptions_;
    bool wantsVisible_ = false;
};
