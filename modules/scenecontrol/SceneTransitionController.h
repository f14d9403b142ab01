#pragma once
// The root of the transition scene: it outlives the replacement of the main scene (kept
// across loads), closes over the old scene, lets it unload and the new one load behind the
// closed curtain, opens once the new scene is active and then destroys its object.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioListener;
}

namespace WispModules::SceneControl {

class SceneTransition;

class SceneTransitionController final : public engine::Component {
public:
    engine::Event<> onPreviousCloseStart;
    engine::Event<> onPreviousCloseComplete;
    engine::Event<> onNextOpenStart;
    engine::Event<> onNextOpenComplete;
    /// Cleared by a listener of onPreviousCloseStart (DelayLoadCompletion) that wants to let
    /// the new scene activate itself later (AllowLoadCompletion).
    bool allowCompletion = true;

    /// The listener on this object, or none.
    engine::AudioListener* audioListener() const;
    /// The controller's main transition (none once it has ended).
    SceneTransition* transition() const;

    void StartPreviousClose();
    void DelayLoadCompletion() { allowCompletion = false; }
    /// The curtain has closed: the old main scene may go.
    void CompletePreviousClose();
    void AllowLoadCompletion();
    /// The new scene is active: the curtain may open.
    void StartNextOpen();
    /// The curtain has opened: the change is over and this object goes.
    void CompleteNextOpen();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnUnloadCompleted();
    void Unhook();

    engine::Ref<engine::AudioListener> audioListener_;
    SceneTransition* hooked_ = nullptr;
    engine::EventId unloadId_ = 0, loadedId_ = 0;
};

}  // namespace WispModules::SceneControl
