#include "game/pickups/PickupController.h"

#include "engine/core/RuntimeReset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/RailPhysicsObjectController.h"
#include "game/world/IWorldView.h"
#include "game/world/ViewCulling.h"
#include "game/world/WorldProgressionController.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"
#include "modules/screeneffects/ScreenShake.h"
#include "modules/soundcontrol/Sound.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(PickupController)

engine::Event<> PickupController::onPickup;
engine::Event<> PickupController::onPickupSpawned;
float PickupController::pickupPitch = 0.0f;
double PickupController::lastTime = 0.0;

void PickupController::ResetPitch() {
    pickupPitch = 0.0f;
    lastTime = 0.0;
}

// The rising pitch belongs to one run: a new runtime starts the series again.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("pickup pitch", &PickupController::ResetPitch)

void PickupController::Reflect(engine::Reflector& r) {
    PoolObject::Reflect(r);
    r.Field("wobble", wobble);
    r.Field("outerWobble", outerWobble);
    r.Field("outer", outer);
    r.Field("hitLayer", hitLayer);
    r.Field("pickupEffects", pickupEffects);
    r.Field("pickupSound", pickupSound);
    r.Field("pickupShake", pickupShake);
    r.Field("pushForce", pushForce);
    r.Field("pitchStart", pitchStart);
    r.Field("pitchIncrease", pitchIncrease);
    r.Field("pitchMax", pitchMax);
    r.Field("pitchTimeout", pitchTimeout);
    r.Field("glowMax", glowMax);
    r.Field("glowInterval", glowInterval);
    r.Field("glowSprites", glowSprites);
    r.Field("glowSpeed", glowSpeed);
}

void PickupController::Awake() {
    PoolObject::Awake();
    baseScale = transform().localScale();
}

void PickupController::OnCreated(bool instant) {
    PoolObject::OnCreated(instant);
    collected_ = false;
    hidden_ = false;  // shown until it first asks the view
    wobble.RandomReset();
    outerWobble.RandomReset();
    glow = 0.0f;
    glowInterval.Run([this] { StartGlow(); }, true);
    // Out of step with its neighbours: each pickup starts somewhere inside its first interval.
    glowInterval.Update(engine::Random::Range(0.0f, 1.0f) * glowInterval.totalTime);
    ShowGlow();
    onPickupSpawned.Raise();
}

void PickupController::StartGlow() {
    glow = glowMax;
    if (hidden_)
        glowDue_ = true;
    else
        ShowGlow();
}

void PickupController::ShowGlow() {
    for (auto& ref : glowSprites)
        if (engine::SpriteRenderer* sprite = ref.Get()) sprite->color.a = glow;
}

void PickupController::Update() {
    // Where it is, before its own scale changes: the position does not depend on it, and asked
    // afterwards it would cost the whole matrix again.
    const engine::Vector3 p = transform().position();
    const float dt = engine::Time::deltaTime();
    // Out of sight the wobble and the glow go on counting, step by step as on screen, but
    // their sines, scales and sprite colours wait until it shows again (or leaves): then it
    // looks exactly as if they had been shown all along. The view is asked every eighth frame,
    // at a different frame for each pickup: its edge moves less than the culling's margin
    // meanwhile.
    if ((++viewChecks_ & 7u) == 0u) hidden_ = !ViewCulling::InView(*this, p);
    wobble.Advance(dt);
    outerWobble.Advance(dt);
    glowInterval.Update(dt);
    if (glow > 0.0f) {
        glow = glowSpeed.Move(glow, 0.0f, dt);
        glowDue_ = true;
    }
    if (!hidden_) Show();

    if (!toVisible()) return;  // already on its way back to the pool
    float edge = 0.0f;
    if (RemoveEdge(p.z, edge) && p.x < edge) {
        // Its pool hands it out again at the scale it leaves with: the one it would have shown.
        Show();
        Remove();
    }
}

void PickupController::Show() {
    wobble.ShowOutput();
    outerWobble.ShowOutput();
    transform().SetLocalScale((wobble.value + 1.0f) * baseScale);
    if (engine::Transform* o = outer.Get()) o->SetLocalScale(engine::Vector3(outerWobble.value + 1.0f));
    if (glowDue_) {
        glowDue_ = false;
        ShowGlow();
    }
}

bool PickupController::RemoveEdge(float z, float& edge) {
    // Every live pickup asks each frame, nearly always at the same depth: look the view and the
    // ground up once per frame and depth, not once per pickup.
    static const engine::Runtime* runtime = nullptr;  // a new ride starts its frames at 0 again
    static std::int64_t frame = -1;
    static float depth = 0.0f;
    static bool known = false;
    static float cached = 0.0f;
    if (runtime != &engine::Runtime::Current() || frame != engine::Time::frameCount() || depth != z) {
        runtime = &engine::Runtime::Current();
        frame = engine::Time::frameCount();
        depth = z;
        WorldProgressionController* world =
            WorldProgressionController::exists() ? WorldProgressionController::instance() : nullptr;
        IWorldView* view = world ? world->view<IWorldView>() : nullptr;
        const GroundGeneratorController* main = GroundController::MainGroundLayer();
        known = view && main;
        if (known) cached = view->Left(z) - main->removeDistance;
    }
    edge = cached;
    return known;
}

void PickupController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (collected_ || !toVisible()) return;
    if (((hitLayer >> other.gameObject().layer()) & 1) == 0) return;
    CollectPickup(other);
}

void PickupController::CollectPickup(engine::Collider2D& other) {
    collected_ = true;
    auto* player = other.gameObject().GetComponentInParent<RailPhysicsObjectController>();

    const double now = engine::Time::time();
    if (pickupPitch == 0.0f || now > lastTime + static_cast<double>(pitchTimeout)) pickupPitch = pitchStart;
    lastTime = now;
    const float pitch = pickupPitch;
    pickupPitch = std::min(pickupPitch + pitchIncrease, pitchMax);

    if (pickupEffects) {
        if (auto* source = WispModules::ObjectPooling::PoolObjectExtensionMethods::SourceOf(*pickupEffects)) {
            const engine::Vector2 v = player ? player->velocity() : engine::Vector2(1.0f, 0.0f);
            const float angle = std::atan2(v.y, v.x) * 57.2957795f;
            WispModules::ObjectPooling::PoolObjectExtensionMethods::Create(
                *source, transform().position(), engine::QuaternionAngleZ(angle), false);
        }
    }
    if (pickupSound) pickupSound->Play(1.0f, pitch);
    if (pickupShake) pickupShake->Play(1.0f, 1.0f, 0.0f);
    if (player) player->Push(pushForce);
    onPickup.Raise();
    // Collected pickups leave their pool for good; the pool makes new ones as rows need them.
    engine::Destroy(&gameObject());
}
