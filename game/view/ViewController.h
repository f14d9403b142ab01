#pragma once
// The camera rig. Every physics step it keeps the rider at a fixed fraction of the screen's
// width and the ground level at a fixed fraction of its height, and backs away when the rider
// is high above the ground or fast (the larger of the two wins). A high jump zooms out rather
// than panning up, except under a shown interface cover (ViewCover, the challenge panel): there
// the ball is kept below the cover's lower edge, first by letting the ground sink down the
// screen, then by backing away further.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/world/IWorldView.h"
#include "modules/dynamicvariables/LerpMoveValue.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class PlayerCharacterController;

class ViewController final : public engine::Component, public IWorldView {
public:
    /// After every move of the rig.
    engine::Event<> onPostViewMove;

    engine::Ref<engine::Camera> camera;
    WispModules::DynamicVariables::LerpMoveValue speed;
    /// The rider's place across the screen, from the left, 0..1.
    float screenPlayerOffset = 0.3f;
    /// The ground level's place up the screen, from the bottom, 0..1.
    float groundLevelOffset = 0.3f;
    /// While a cover keeps the ball down, the ground level's lowest place up the screen before the
    /// rig backs away further, 0..1.
    float coveredGroundLevelOffset = 0.1f;
    float expandStartHeight = 5.0f;
    float expandPerHeight = 0.5f;
    float expandStartSpeed = 20.0f;
    float expandPerSpeed = 0.5f;
    /// The base distance of the camera from the plane z = 0 (the rig's starting z, negated).
    float startZ = 20.0f;
    /// Half the visible width per unit of distance from the camera.
    float viewRatio = 1.0f;

    float Left(float z) override;
    float Right(float z) override;

    /// One follow step of `deltaTime` seconds.
    void Follow(float deltaTime);

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Setup();
    /// The highest the ball's top may go up the screen (0..1 from the bottom) under the shown
    /// covers; empty when nothing covers the view.
    std::optional<float> CoveredTop() const;
    float BallTop(const PlayerCharacterController& rider, float lead) const;
    float LowestCentre(const PlayerCharacterController& rider, float top, float distance, float lead) const;
    float TanHalfFieldOfView() const;
    /// The camera's position for the edge queries (the rig's own without a camera); sets
    /// viewRatio for the screen's shape now.
    engine::Vector3 EdgeEye();
    bool setup_ = false;
    // The tangent of half of the field of view tanOfFieldOfView_ (degrees; NaN: none yet).
    mutable float tanOfFieldOfView_ = std::numeric_limits<float>::quiet_NaN();
    mutable float tanHalfFieldOfView_ = 0.0f;
    // The edges are asked for many times a frame (decoration, pickups, terrain) and the camera
    // moves about once a step: its position and the view's ratio are kept until the camera,
    // its own pose or that of what it hangs from, the screen's shape or the field of view change.
    bool edgesKnown_ = false;
    engine::Ref<engine::Camera> edgeCamera_;
    const engine::Transform* edgeHolder_ = nullptr;  // what the camera hangs from
    std::uint32_t edgeVersion_ = 0;                  // and its world version
    std::uint32_t edgeEyeVersion_ = 0;               // the camera's own edits
    float edgeAspect_ = 0.0f;
    float edgeFieldOfView_ = 0.0f;
    engine::Vector3 edgeEye_{0.0f};
    float edgeRatio_ = 0.0f;
};
