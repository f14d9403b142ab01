#pragma once
// A collectable pickup: pooled, wobbling and glowing at intervals. The rider collects it by
// overlapping its trigger collider; one left far behind the view goes back to its pool.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/dynamicvariables/SinusValue.h"
#include "modules/dynamicvariables/TimerValue.h"
#include "modules/objectpooling/PoolObject.h"

#include <vector>

namespace engine {
class Prefab;
class SpriteRenderer;
class Transform;
class Collider2D;
}  // namespace engine
namespace WispModules::ScreenEffects {
class ScreenShake;
}
namespace WispModules::SoundControl {
class Sound;
}

class PickupController final : public WispModules::ObjectPooling::PoolObject {
public:
    /// Raised once for every collected pickup, after its sound and push.
    static engine::Event<> onPickup;
    /// Raised whenever a pickup is handed out by its pool to be laid in the world.
    static engine::Event<> onPickupSpawned;
    /// Pitch for the next collection sound; 0 until the first collection of the run.
    static float pickupPitch;
    /// Game time (seconds) of the last collection.
    static double lastTime;

    WispModules::DynamicVariables::SinusValue wobble;
    WispModules::DynamicVariables::SinusValue outerWobble;
    /// The outer part, scaled by outerWobble.
    engine::Ref<engine::Transform> outer;
    /// Bit mask of the layers whose colliders collect this pickup.
    int hitLayer = 0;
    /// A pooled effect made where the pickup was collected (may be none).
    engine::Prefab* pickupEffects = nullptr;
    WispModules::SoundControl::Sound* pickupSound = nullptr;
    /// The view's shake on collection.
    WispModules::ScreenEffects::ScreenShake* pickupShake = nullptr;
    /// Push given to the rider along its motion.
    float pushForce = 0.0f;
    /// Pitch of the first collection of a quick series, its step, its top, and the pause
    /// (seconds of game time) after which a series starts over.
    float pitchStart = 1.0f;
    float pitchIncrease = 0.05f;
    float pitchMax = 2.0f;
    float pitchTimeout = 1.0f;
    /// Glow strength at the start of a glow; time between glows; how fast a glow fades.
    float glowMax = 1.0f;
    WispModules::DynamicVariables::TimerValue glowInterval;
    std::vector<engine::Ref<engine::SpriteRenderer>> glowSprites;
    WispModules::DynamicVariables::LerpMoveValue glowSpeed;
    float glow = 0.0f;
    /// The pickup's own local scale, taken at creation.
    engine::Vector3 baseScale{1.0f};

    void OnCreated(bool instant) override;
    void StartGlow();
    /// Collects the pickup for the rider owning `other` (or one of its parents).
    void CollectPickup(engine::Collider2D& other);
    bool collected() const { return collected_; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// Forgets the collection pitch series (a new run starts from pitchStart).
    static void ResetPitch();

private:
    void ShowGlow();
    /// Puts the wobble and glow worked out so far on the transforms and sprites.
    void Show();
    /// World x left of which a pickup at depth z is removed; false without a view or ground.
    static bool RemoveEdge(float z, float& edge);

    bool collected_ = false;
    // Out of the view its wobble and glow go on counting without being shown.
    bool hidden_ = false;
    bool glowDue_ = false;
    unsigned viewChecks_ = 0;
};
