#include "game/view/ViewController.h"

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/view/ViewCover.h"
#include "game/world/WorldProgressionController.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(ViewController)

using engine::Vector3;

void ViewController::Reflect(engine::Reflector& r) {
    r.Field("speed", speed);
    r.Field("screenPlayerOffset", screenPlayerOffset);
    r.Field("groundLevelOffset", groundLevelOffset);
    r.Field("coveredGroundLevelOffset", coveredGroundLevelOffset);
    r.Field("expandStartHeight", expandStartHeight);
    r.Field("expandPerHeight", expandPerHeight);
    r.Field("expandStartSpeed", expandStartSpeed);
    r.Field("expandPerSpeed", expandPerSpeed);
}

void ViewController::Awake() {
    Setup();
}

void ViewController::Setup() {
    if (setup_) return;
    setup_ = true;
    camera = GetComponentInChildren<engine::Camera>(true);
    startZ = -transform().position().z;
    viewRatio = engine::Screen::aspect() * TanHalfFieldOfView();
}

float ViewController::TanHalfFieldOfView() const {
    const engine::Camera* c = camera.Get();
    const float fieldOfView = c ? c->fieldOfView : 60.0f;
    // Asked for every edge query (decoration, pickups, terrain), and the angle hardly ever changes.
    if (fieldOfView != tanOfFieldOfView_) {
        tanOfFieldOfView_ = fieldOfView;
        tanHalfFieldOfView_ = std::tan(fieldOfView * 0.5f * engine::kDeg2Rad);
    }
    return tanHalfFieldOfView_;
}

engine::Vector3 ViewController::EdgeEye() {
    Setup();
    // The window may have changed its shape since the last follow (before the run starts the
    // rig stands still), and the camera draws with the shape it has now.
    const engine::Camera* c = camera.Get();
    const engine::Transform& eye = c ? c->transform() : transform();
    // The camera moves with what it hangs from or by its own pose (a shake). Its own matrix is
    // left alone: a transform whose matrix is up to date hands out its position from the
    // matrix, and bringing it up to date here would change where in the frame that starts.
    const engine::Transform* holder = eye.parent();
    const std::uint32_t version = holder ? holder->worldVersion() : 0u;
    const float aspect = engine::Screen::aspect();
    const float fieldOfView = c ? c->fieldOfView : 60.0f;
    // Any edit of the camera's own pose (a shake sets it every frame, moved or not) counts.
    if (!edgesKnown_ || edgeCamera_.Get() != c || holder != edgeHolder_ || version != edgeVersion_ ||
        eye.ownVersion() != edgeEyeVersion_ || aspect != edgeAspect_ || fieldOfView != edgeFieldOfView_) {
        edgesKnown_ = true;
        edgeCamera_ = camera;
        edgeHolder_ = holder;
        edgeVersion_ = version;
        edgeEyeVersion_ = eye.ownVersion();
        edgeAspect_ = aspect;
        edgeFieldOfView_ = fieldOfView;
        edgeEye_ = eye.position();
        edgeRatio_ = aspect * TanHalfFieldOfView();
    }
    viewRatio = edgeRatio_;
    return edgeEye_;
}

float ViewController::Left(float z) {
    const Vector3 p = EdgeEye();
    return p.x - std::abs(viewRatio * (p.z - z));
}

float ViewController::Right(float z) {
    const Vector3 p = EdgeEye();
    return p.x + std::abs(viewRatio * (p.z - z));
}

void ViewController::FixedUpdate() {
    Follow(engine::Time::fixedDeltaTime());
}

void ViewController::Follow(float deltaTime) {
    Setup();
    WorldProgressionController* world = WorldProgressionController::GetInstance(*this);
    PlayerCharacterController* rider = world ? world->player() : nullptr;
    if (!rider) return;
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    const float g = main ? main->groundLevel : 0.0f;
    const Vector3 riderPosition = rider->transform().position();

    float dist = startZ;
    const float h = riderPosition.y - g;
    if (h > expandStartHeight) dist += (h - expandStartHeight) * expandPerHeight;
    const float vx = rider->velocity().x;
    if (vx > expandStartSpeed) dist = std::max(dist, startZ + (vx - expandStartSpeed) * expandPerSpeed);

    const float t = TanHalfFieldOfView();
    const float aspect = engine::Screen::aspect();
    float y = g + dist * t * (1.0f - 2.0f * groundLevelOffset);

    const std::optional<float> top = CoveredTop();
    if (top) {
        // The ground may sink to coveredGroundLevelOffset; beyond that the view backs away.
        const float reach = BallTop(*rider, deltaTime) - g;
        dist = std::max(dist, reach / (2.0f * t * (*top - coveredGroundLevelOffset)));
        y = std::max(g + dist * t * (1.0f - 2.0f * groundLevelOffset),
                     LowestCentre(*rider, *top, dist, deltaTime));
    }
    const Vector3 target(riderPosition.x + aspect * dist * t * (1.0f - 2.0f * screenPlayerOffset), y, -dist);
    Vector3 position = speed.Move(transform().position(), target, deltaTime);
    // The rig follows with a lag, which a fast climb would carry behind the cover for a moment:
    // the rig is pushed up with the ball instead.
    if (top) position.y = std::max(position.y, LowestCentre(*rider, *top, -position.z, deltaTime));
    transform().SetPosition(position);
    viewRatio = aspect * t;
    onPostViewMove.Raise();
}

void ViewController::LateUpdate() {
    // A cover that came up in this frame's updates (the indicator of a height worth watching)
    // is kept clear from its first drawn frame, not from the next step on.
    WorldProgressionController* world = WorldProgressionController::GetInstance(*this);
    PlayerCharacterController* rider = world ? world->player() : nullptr;
    const std::optional<float> top = rider ? CoveredTop() : std::nullopt;
    if (!top) return;
    Vector3 position = transform().position();
    const float lowest = LowestCentre(*rider, *top, -position.z, 0.0f);
    if (position.y >= lowest) return;
    position.y = lowest;
    transform().SetPosition(position);
    onPostViewMove.Raise();
}

std::optional<float> ViewController::CoveredTop() const {
    const std::optional<float> top = ViewCover::LowestShownEdge();
    // A cover reaching down near the ground's place leaves no room to frame the ball under it.
    if (!top || *top <= coveredGroundLevelOffset + 0.05f) return std::nullopt;
    return top;
}

float ViewController::BallTop(const PlayerCharacterController& rider, float lead) const {
    const float radius = rider.circleCollider ? rider.circleCollider->radius() : 0.5f;
    // Where the top will be after `lead` seconds: a step's physics runs after the rig has moved.
    return rider.transform().position().y + radius + std::max(0.0f, rider.velocity().y) * lead;
}

float ViewController::LowestCentre(const PlayerCharacterController& rider, float top, float distance,
                                   float lead) const {
    // The view's centre that puts the ball's top at `top` of the screen's height, `distance` away.
    return BallTop(rider, lead) - distance * TanHalfFieldOfView() * (2.0f * top - 1.0f);
}
