/*
 * Ties the curtain to the scene change and draws its fade. The transition entity turns the
 * controller's events into appearing and disappearing, and reports back when either has finished,
 * which moves the change on. The fade keeps one value from 0 (open) to 1 (closed): Update steps it
 * while its state is appearing or disappearing, the entity callbacks set its end points, and Apply
 * writes it to sprites, texts and canvas groups.
 */
#include "modules/scenecontrol/SceneTransitionEntity.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "modules/scenecontrol/SceneTransitionController.h"
#include "modules/utilitycollection/WispUtility.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(WispModules::SceneControl::SceneTransitionEntity, "SceneTransitionEntity")
MOODSLOPE_COMPONENT_NAMED(WispModules::SceneControl::SceneCurtainFade, "SceneCurtainFade")

namespace WispModules::SceneControl {

void SceneTransitionEntity::Awake() {
    EntityAlwaysActive::Awake();
    controller_ = GetComponentInParent<SceneTransitionController>(true);
    SceneTransitionController* c = controller_.Get();
    // Without a controller nothing is subscribed, and the scene change does not drive this entity.
    if (!c) return;
    c->onPreviousCloseStart.Subscribe([this] { StartAppearing(); }, this);
    c->onNextOpenStart.Subscribe([this] { StartDisappearing(); }, this);
    // The unload waits for this report, so the old scene stays until the curtain has fully
    // appeared.
    onAppeared.Subscribe(
        [this] {
            if (SceneTransitionController* ctl = controller_.Get()) ctl->CompletePreviousClose();
        },
        this);
    onDisappeared.Subscribe(
        [this] {
            if (SceneTransitionController* ctl = controller_.Get()) ctl->CompleteNextOpen();
        },
        this);
}

void SceneTransitionEntity::OnDestroy() {
    // Only the controller's events are released here; onAppeared and onDisappeared are this
    // entity's own.
    if (SceneTransitionController* c = controller_.Get()) {
        c->onPreviousCloseStart.UnsubscribeOwner(this);
        c->onNextOpenStart.UnsubscribeOwner(this);
    }
    EntityAlwaysActive::OnDestroy();
}

void SceneCurtainFade::EntityAppearing() {
    Entity::EntityAppearing();
    // An instant change skips the stepping. Otherwise the value is kept, so a curtain that turns
    // round half way continues from there without a jump.
    if (isInstant()) closed_ = 1.0f;
    Apply();
}

void SceneCurtainFade::EntityAppeared() {
    Entity::EntityAppeared();
    closed_ = 1.0f;
    Apply();
}

void SceneCurtainFade::EntityDisappearing() {
    Entity::EntityDisappearing();
    if (isInstant()) closed_ = 0.0f;
    Apply();
}

void SceneCurtainFade::EntityDisappeared() {
    Entity::EntityDisappeared();
    closed_ = 0.0f;
    Apply();
}

void SceneCurtainFade::EntityHide() {
    Entity::EntityHide();
    closed_ = 0.0f;
    Apply();
}

void SceneCurtainFade::Update() {
    // The share of a full fade covered by this frame: with fadeTime 0.4 a frame of 0.02 s gives
    // 0.05, or about 20 frames. A fadeTime of 0 or less gives 1, which finishes in one frame and
    // avoids the division.
    const float step =
        fadeTime > 0.0f ? UtilityCollection::WispUtility::interfaceDeltaTime() / fadeTime : 1.0f;
    if (state == Entities::EntityState::appearing) {
        closed_ = std::min(1.0f, closed_ + step);
        Apply();
        // Completion is reported after Apply, so the curtain is drawn fully closed before
        // listeners act on it.
        if (closed_ >= 1.0f) CompleteAppearing();
    } else if (state == Entities::EntityState::disappearing) {
        closed_ = std::max(0.0f, closed_ - step);
        Apply();
        if (closed_ <= 0.0f) CompleteDisappearing();
    }
}

void SceneCurtainFade::Apply() {
    // Read on the first call, which may come from the core's set-up before this one's Awake.
    if (alphas_.size() != renderers.size()) {
        alphas_.clear();
        // Has to happen before the loops below overwrite the colours; read later, a faded alpha
        // would be taken for the authored one. An empty slot stores 1 to keep the indices aligned.
        for (auto& ref : renderers) alphas_.push_back(ref ? ref->color.a : 1.0f);
    }
    if (textAlphas_.size() != texts.size()) {
        textAlphas_.clear();
        for (auto& ref : texts) textAlphas_.push_back(ref ? ref->color.a : 1.0f);
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (engine::TextMesh* t = texts[i].Get()) {
            // Three factors: half closed, with closedAlpha 0.8 and an authored alpha of 0.5, gives
            // 0.2.
            t->color.a = closed_ * closedAlpha * textAlphas_[i];
            t->SetEnabled(closed_ > 0.0f);
        }
    for (std::size_t i = 0; i < renderers.size(); ++i)
        if (engine::SpriteRenderer* r = renderers[i].Get()) {
            r->color.a = closed_ * closedAlpha * (i < alphas_.size() ? alphas_[i] : 1.0f);
            r->SetEnabled(closed_ > 0.0f);
        }
    for (auto& ref : canvasGroups)
        if (engine::CanvasGroup* g = ref.Get()) {
            // Canvas groups have no stored alpha, so whatever they were authored with is replaced.
            g->alpha = closed_ * closedAlpha;
            g->blocksRaycasts = closed_ > 0.0f;
        }
}

void SceneCurtainFade::Reflect(engine::Reflector& r) {
    Entity::Reflect(r);
    r.Field("renderers", renderers);
    r.Field("texts", texts);
    r.Field("canvasGroups", canvasGroups);
    r.Field("fadeTime", fadeTime);
    r.Field("closedAlpha", closedAlpha);
}

}  // namespace WispModules::SceneControl
