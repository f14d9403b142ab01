/*
 * Decides when a pickup row is due as the view advances and leaves the laying to a group drawn by
 * weight. LateUpdate turns the view's right edge plus generateDistance into a front, and AdvanceTo
 * takes the ground gained off remainingDistance_. Rows that cannot be laid yet stay in spawnQueue
 * with their own x, and a world recenter shifts those positions together with lastGenerationX.
 */
#include "game/pickups/PickupSpawnController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/pickups/PickupSpawnGroup.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldProgressionController.h"
#include "modules/weightedoptions/WeightedOptionExtensionMethods.h"

MOODSLOPE_COMPONENT(PickupSpawnController)

void PickupSpawnController::Reflect(engine::Reflector& r) {
    r.Field("spawnGroups", spawnGroups);
    r.Field("spawnInterval", spawnInterval);
    r.Field("generateDistance", generateDistance);
}

bool PickupSpawnController::FrontOfView(float& front) const {
    WorldProgressionController* world =
        WorldProgressionController::exists() ? WorldProgressionController::instance() : nullptr;
    IWorldView* view = world ? world->view<IWorldView>() : nullptr;
    if (!view) return false;
    front = view->Right(transform().position().z) + generateDistance;
    return true;
}

void PickupSpawnController::Start() {
    recenter_ =
        WorldProgressionController::onWorldRecenter.Listen(this, &PickupSpawnController::OnWorldRecenter);
    spawnQueue.clear();
    float front = 0.0f;
    started_ = FrontOfView(front);
    lastGenerationX = front;
    remainingDistance_ = spawnInterval.value();
}

void PickupSpawnController::LateUpdate() {
    float front = 0.0f;
    if (!FrontOfView(front)) return;
    if (!started_) {
        // No view at start: generation begins where the view first appears.
        started_ = true;
        lastGenerationX = front;
        return;
    }
    AdvanceTo(front);
}

void PickupSpawnController::AdvanceTo(float front) {
    // A front that stands still or falls back changes nothing, so ground already counted is not
    // counted twice when the view returns.
    if (lastGenerationX >= front) return;
    remainingDistance_ -= front - lastGenerationX;
    lastGenerationX = front;

    // The queue is retried before a new row is drawn, so a row that fails below is not tried twice
    // in one call.
    std::erase_if(spawnQueue, [this](const std::pair<float, PickupSpawnGroup*>& row) {
        return row.second == nullptr || row.second->SpawnAt(row.first, &transform());
    });

    if (remainingDistance_ > 0.0f) return;
    // One row per due point: what generation overshot is not carried over to the next.
    remainingDistance_ = spawnInterval.value();
    PickupSpawnGroup* group =
        WispModules::WeightedOptions::WeightedOptionExtensionMethods::GetWeightedRandom(spawnGroups);
    if (group && !group->SpawnAt(front, &transform())) spawnQueue.emplace_back(front, group);
}

void PickupSpawnController::OnWorldRecenter(engine::Vector2 move) {
    // remainingDistance_ is a length and needs no shift. Without the shift of lastGenerationX, a
    // move of -100 would stall generation until the front had regained 100 units.
    for (auto& row : spawnQueue) row.first += move.x;
    lastGenerationX += move.x;
}
