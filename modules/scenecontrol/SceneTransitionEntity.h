#pragma once
// The curtain of a scene change: an entity that stays active while hidden. It starts
// appearing when the transition starts closing and tells the transition once it has fully
// appeared; it starts disappearing when the next scene opens and tells it once it is gone.
// What it looks like is up to its members (SceneCurtainFade).

#include "engine/core/Ref.h"
#include "modules/entities/EntityCore.h"

namespace engine {
class CanvasGroup;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace WispModules::SceneControl {

class SceneTransitionController;

class SceneTransitionEntity final : public Entities::EntityAlwaysActive {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<SceneTransitionController> controller_;
};

/// A member of the curtain: fades sprites in while it appears and out while it disappears,
/// on real time (a paused game still changes scenes).
class SceneCurtainFade final : public Entities::Entity {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    std::vector<engine::Ref<engine::TextMesh>> texts;
    /// Interface parts of the curtain: their alpha follows it, and they take the pointer only
    /// while the curtain shows (so the screens below cannot be pressed through it).
    std::vector<engine::Ref<engine::CanvasGroup>> canvasGroups;
    /// Seconds for a full fade.
    float fadeTime = 0.4f;
    /// The alpha of the closed curtain.
    float closedAlpha = 1.0f;

    /// 0 open .. 1 closed.
    float closedness() const { return closed_; }

    void EntityAppearing() override;
    void EntityAppeared() override;
    void EntityDisappearing() override;
    void EntityDisappeared() override;
    void EntityHide() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Apply();
    float closed_ = 0.0f;
    /// Each sprite's and text's authored alpha, the most it shows when closed.
    std::vector<float> alphas_, textAlphas_;
};

}  // namespace WispModules::SceneControl
