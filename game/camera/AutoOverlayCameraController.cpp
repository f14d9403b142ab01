#include "game/camera/AutoOverlayCameraController.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/camera/BaseCameraController.h"

MOODSLOPE_COMPONENT(AutoOverlayCameraController)

namespace {
engine::Camera* ActiveBaseCamera() {
    BaseCameraController* base = BaseCameraController::instance();
    return base ? base->cam() : nullptr;
}
}  // namespace

void AutoOverlayCameraController::Awake() {
    cam = GetComponent<engine::Camera>();
    auto& scenes = engine::Runtime::Current().scenes();
    loadedSubscription_ =
        scenes.sceneLoaded.Listen([this](engine::Scene&, engine::LoadSceneMode) { AddToBaseCamera(); });
    // Nothing to do when a scene goes: its base camera goes with it and the stack with it.
    unloadedSubscription_ = scenes.sceneUnloaded.Listen([](engine::Scene&) {});
    AddToBaseCamera();
}

void AutoOverlayCameraController::OnEnable() {
    AddToBaseCamera();
}

void AutoOverlayCameraController::OnDisable() {
    RemoveFromBaseCamera();
}

void AutoOverlayCameraController::OnDestroy() {
    loadedSubscription_.Reset();
    unloadedSubscription_.Reset();
}

void AutoOverlayCameraController::AddToBaseCamera() {
    if (!cam) return;
    if (engine::Camera* base = ActiveBaseCamera()) {
        base->AddToStack(*cam);
        joined_ = base;
    }
}

void AutoOverlayCameraController::RemoveFromBaseCamera() {
    // Out of the stack it joined (the active scene may be going away at this moment).
    if (cam && joined_) joined_->RemoveFromStack(*cam);
    joined_.Reset();
}
