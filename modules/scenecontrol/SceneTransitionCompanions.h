#pragma once
// What the transition scene shows and does while it runs: the loading bar and percentage,
// the next scene's name and the volume fades. Each finds the transition controller among its
// parents on first use.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "modules/dynamicvariables/LerpMoveValue.h"

#include <string>
#include <vector>

namespace engine {
class AudioMixer;
class Text;
class TextMesh;
class Transform;
}  // namespace engine

namespace WispModules::SoundControl {
class SoundMixerParameter;
}
namespace WispModules::ScreenControl {
class ValueBar;
}

namespace WispModules::SceneControl {

class SceneTransitionController;

/// Finds (and keeps) the transition controller among the parents of `self`.
SceneTransitionController* FindTransitionController(engine::Component& self,
                                                    engine::Ref<SceneTransitionController>& known);

/// The loading bar. The eased progress is shown by an interface value bar (`valueBar`, with
/// its own read-out elements), or by scaling `barTransform` along x from its parent's full width
/// with the percentage in `textProcent`.
class SceneProgressBar final : public engine::Component {
public:
    engine::Ref<ScreenControl::ValueBar> valueBar;
    engine::Ref<engine::Transform> barTransform;
    engine::Ref<engine::TextMesh> textProcent;
    DynamicVariables::LerpMoveValue progressBarSpeed{4.0f, 1.0f};
    float targetProgress = 0.0f;
    float visibleProgress = 0.0f;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Redraw();
    engine::Ref<SceneTransitionController> controller_;
    float fullWidth_ = 1.0f;
};

/// Shows preText + the next scene's friendly name + postText, in a world text or in an
/// interface text (`interfaceText`).
class SceneNameText final : public engine::Component {
public:
    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::Text> interfaceText;
    std::string preText;
    std::string postText;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

/// Fades named mixer volumes by curves over the closing and the opening.
class SceneTransitionVolumeController final : public engine::Component {
public:
    engine::AudioMixer* audioMixer = nullptr;
    std::vector<std::string> volumeModifiers;
    /// Linear volume over real seconds of the closing and of the opening.
    engine::AnimationCurve volumeOverTimeDuringClose;
    engine::AnimationCurve volumeOverTimeDuringOpen;
    float time = 0.0f;
    float last = -1.0f;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void SetVolume(float volume);
    engine::Ref<SceneTransitionController> controller_;
};

/// Switches mixer parameters off while closing and on again while opening.
class SceneTransitionMixerParameterController final : public engine::Component {
public:
    std::vector<SoundControl::SoundMixerParameter*> volumeParameters;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void SetAll(float value);
    engine::Ref<SceneTransitionController> controller_;
};

}  // namespace WispModules::SceneControl
