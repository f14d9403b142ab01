/*
 * Answers each completion event with a stream of pooled particles. The event arms spawnDelay, its
 * callback fills spawnsLeft, and SpawnParticle then re-arms spawnInterval until the count runs
 * out. Both timers advance in Update, so the stream depends on this component being updated.
 * LateUpdate works apart from the stream and keeps this object, whose transform is handed to the
 * particles as they are created, at the top of the camera's view.
 */
#include "game/challenges/ChallengeBoostParticleSpawner.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/challenges/ChallengeBoostParticleController.h"
#include "game/challenges/ChallengeController.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"
#include "modules/soundcontrol/Sound.h"
#include "modules/utilitycollection/WispUtility.h"

#include <cmath>

MOODSLOPE_COMPONENT(ChallengeBoostParticleSpawner)

namespace PoolObjectExtensionMethods = WispModules::ObjectPooling::PoolObjectExtensionMethods;

void ChallengeBoostParticleSpawner::Reflect(engine::Reflector& r) {
    r.Field("homeCamera", homeCamera);
    r.Field("offset", offset);
    r.Field("particleTemplate", particleTemplate);
    r.Field("particleCount", particleCount);
    r.Field("spawnDelay", spawnDelay);
    r.Field("spawnInterval", spawnInterval);
    r.Field("spawnRange", spawnRange);
    r.Field("spawnSound", spawnSound);
}

void ChallengeBoostParticleSpawner::Awake() {
    Listen();
}

void ChallengeBoostParticleSpawner::Listen() {
    // Called from Awake and again from Update, because the controller may not exist yet at Awake.
    // Once controller_ is set this returns at once, which keeps the subscription single.
    if (controller_ || !ChallengeController::exists()) return;
    controller_ = ChallengeController::instance();
    completed_ = controller_->onChallengeCompleted.Listen(
        [this](Challenge*) { spawnDelay.Run([this] { StartSpawning(); }); });
}

PlayerCharacterController* ChallengeBoostParticleSpawner::rider() const {
    const ChallengeController* c = controller_.Get();
    return c ? c->rider() : nullptr;
}

void ChallengeBoostParticleSpawner::StartSpawning() {
    // Overwrites whatever is left of an earlier stream. A count of 0 or less ends here, so
    // SpawnParticle does not divide by a zero particleCount on this path.
    spawnsLeft = particleCount;
    if (spawnsLeft > 0) SpawnParticle();
}

float ChallengeBoostParticleSpawner::DrawSpawnX() {
    if (spawnRange.useConstant) return spawnRange.constant.value();
    // A hash of the draw count: the same stream on every run of a seed, and no draw taken
    // from the ride's generator.
    std::uint32_t h = ++draws_ * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The low 24 bits fit a float exactly, so unit runs from 0 to 1 with both ends possible. With
    // a range of -2 to 2, a unit of 0.25 gives -1.
    const float unit = static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
    const float low = spawnRange.minimum.value(), high = spawnRange.maximum.value();
    return low + (high - low) * unit;
}

void ChallengeBoostParticleSpawner::SpawnParticle() {
    // Counted down first, so spawnsLeft means the particles after this one. Of 10, the first gets
    // 1 - 9/10 = 0.1 and the last gets 1 - 0/10 = 1 together with the last-particle flag.
    --spawnsLeft;
    // The cast gives nullptr when the template's source is of another type, which ends in the same
    // warning as a missing template.
    auto* source = particleTemplate ? dynamic_cast<ChallengeBoostParticleController*>(
                                          PoolObjectExtensionMethods::SourceOf(*particleTemplate))
                                    : nullptr;
    ChallengeBoostParticleController* particle =
        source ? PoolObjectExtensionMethods::Create(*source, engine::Vector3(DrawSpawnX(), 0.0f, 0.0f),
                                                    &transform(), false)
               : nullptr;
    if (particle) {
        const float count = static_cast<float>(particleCount);
        particle->SetSpawner(*this, 1.0f - static_cast<float>(spawnsLeft) / count, spawnsLeft == 0);
    } else {
        engine::Log::Warning("ChallengeBoostParticleSpawner: no boost particle to spawn (particleTemplate)");
    }
    if (spawnSound) spawnSound->Play();
    // Reached after a failed spawn too: the failure has used up its place in the count, so the
    // chain still ends.
    if (spawnsLeft > 0) spawnInterval.Run([this] { SpawnParticle(); });
}

void ChallengeBoostParticleSpawner::Update() {
    Listen();
    const float dt = WispModules::UtilityCollection::WispUtility::interfaceDeltaTime();
    spawnDelay.Update(dt);
    spawnInterval.Update(dt);
}

void ChallengeBoostParticleSpawner::LateUpdate() {
    const engine::Camera* camera = homeCamera.Get();
    if (!camera) return;
    const engine::Transform& view = camera->transform();
    const engine::Transform* rig = view.parent();
    // The top edge of the view on the plane of the world, seen from the camera.
    const float pitch = rig ? rig->localEulerAngles().x : 0.0f;
    // Degrees to radians, with the rig's pitch taken off the upper half of the view. A field of 60
    // and a pitch of 10 leave 20 degrees; from 10 units away the top edge is 10 * tan(20°), about
    // 3.64 above the eye.
    const float halfAngle = (camera->fieldOfView * 0.5f - pitch) * 0.0174532925f;
    const engine::Vector3 eye = view.position();
    const float top = std::abs(eye.z) * std::tan(halfAngle);
    transform().SetPosition(engine::Vector3(eye.x + offset.x, eye.y + top + offset.y, offset.z));
}
