#pragma once
// The panel's progress bar: a filled image that eases toward the running challenge's progress
// over its required amount, full on completion and empty at the next start.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/LerpMoveValue.h"

#include <vector>

namespace engine {
class UiImage;
}
class Challenge;
class ChallengeController;

class ChallengeProgressBar final : public engine::Component {
public:
    /// A filled image; its fill amount shows the progress.
    engine::Ref<engine::UiImage> fill;
    /// How the fill moves to the progress (interface time).
    WispModules::DynamicVariables::LerpMoveValue speed;

    /// Where the fill is heading, 0..1.
    float target = 0.0f;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;

private:
    void Listen();
    void Show(Challenge* challenge);

    engine::Ref<ChallengeController> controller_;
    std::vector<engine::Subscription> subscriptions_;
};
