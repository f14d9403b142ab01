#pragma once
// Hangs the overlay camera on its object into the active scene's base camera stack, and
// again after every scene load (a new scene brings a new base camera).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class AutoOverlayCameraController : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Appends the camera to the base camera's stack unless it is already there.
    void AddToBaseCamera();
    void RemoveFromBaseCamera();

private:
    engine::Ref<engine::Camera> joined_;
    engine::Subscription loadedSubscription_;
    engine::Subscription unloadedSubscription_;
};
