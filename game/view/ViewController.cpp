#include "game/view/ViewController.h"

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/world/WorldProgressionController.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(ViewController)

using engine::Vector3;

void ViewController::Reflect(engine::Reflector& r) {
    r.Field("speed", speed);
    r.Field("screenPlayerOffset", screenPlayerOffset);
    r.Field("groundLevelOffset", groundLevelOffset);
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

float ViewController::Left(float z) {
    Setup();
    // The window may have changed its shape since the last follow (before the run starts the
    // rig stands still), and the camera draws with the shape it has now.
    viewRatio = engine::Screen::aspect() * TanHalfFieldOfView();
    const engine::Camera* c = camera.Get();
    const Vector3 p = c ? c->transform().position() : transform().position();
    return p.x - std::abs(viewRatio * (p.z - z));
}

float ViewController::Right(float z) {
    Setup();
    // The window may have changed its shape since the last follow (before the run starts the
    // rig stands still), and the camera draws with the shape it has now.
    viewRatio = engine::Screen::aspect() * TanHalfFieldOfView();
    const engine::Camera* c = camera.Get();
    const Vector3 p = c ? c->transform().position() : transform().position();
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
    const Vector3 target(riderPosition.x + aspect * dist * t * (1.0f - 2.0f * screenPlayerOffset),
                         g + dist * t * (1.0f - 2.0f * groundLevelOffset), -dist);
    transform().SetPosition(speed.Move(transform().position(), target, deltaTime));
    viewRatio = aspect * t;
    onPostViewMove.Raise();
}
