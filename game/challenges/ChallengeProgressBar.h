#pragma once
// The panel's progress bar: a value bar that moves toward the running challenge's progress
// over its required amount, full on completion and empty at the next start.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace WispModules::ScreenControl {
class ValueBar;
}
class Challenge;
class ChallengeController;

class ChallengeProgressBar final : public engine::Component {
public:
    /// The bar that shows the progress (its own speed moves it; it runs on interface time).
    engine::Ref<WispModules::ScreenControl::ValueBar> bar;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;

private:
    void Listen();
    void Show(Challenge* challenge);

    engine::Ref<ChallengeController> controller_;
    std::vector<engine::Subscription> subscriptions_;
};
