/*
 * Lays one pickup row for a given world x, either along a simulated throw or along the ground
 * between two hilltops. Each path kind finds its hill through HillPast, looks up the pooled
 * sources once with Sources and puts the pickups down one by one with Place. The result of SpawnAt
 * steers the caller's queue: false asks for another try, while true ends the row even if nothing
 * was laid.
 */
#include "game/pickups/PickupSpawnGroup.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/pickups/PickupController.h"
#include "game/pickups/PickupPath.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"

#include <glm/geometric.hpp>

MOODSLOPE_ASSET(PickupSpawnGroupLaunchPath)
MOODSLOPE_ASSET(PickupSpawnGroupValleyPath)

namespace PoolObjectExtensionMethods = WispModules::ObjectPooling::PoolObjectExtensionMethods;

bool PickupSpawnGroup::SpawnAt(float, engine::Transform*) {
    return false;
}

void PickupSpawnGroup::Reflect(engine::Reflector& r) {
    r.Field("chance", chance);
}

// Gives nullptr when the controller, layer 0 or the hill is absent. The path kinds turn that into
// false, which keeps the row waiting.
GroundSegmentController* PickupSpawnGroup::HillPast(float x) {
    GroundController* ground = GroundController::exists() ? GroundController::instance() : nullptr;
    GroundGeneratorController* layer = ground ? ground->GetGroundLayer(0) : nullptr;
    return layer ? layer->GetGroundHillPast(x) : nullptr;
}

void PickupSpawnGroupPath::Reflect(engine::Reflector& r) {
    PickupSpawnGroup::Reflect(r);
    r.Field("spawnPickup", spawnPickup);
    r.Field("spawnPickupLast", spawnPickupLast);
    r.Field("groundOffset", groundOffset);
    r.Field("pickupCount", pickupCount);
    r.Field("pickupDistanceInterval", pickupDistanceInterval);
}

PickupSpawnGroupPath::RowSources PickupSpawnGroupPath::Sources() const {
    auto sourceOf = [](const engine::Prefab* prefab) -> PickupController* {
        return prefab ? dynamic_cast<PickupController*>(PoolObjectExtensionMethods::SourceOf(*prefab))
                      : nullptr;
    };
    RowSources sources;
    sources.plain = sourceOf(spawnPickup);
    // The plain source stands in here only when no last prefab is set. A last prefab without a
    // PickupController source leaves `last` null, and Place then falls back to the plain one.
    sources.last = spawnPickupLast ? sourceOf(spawnPickupLast) : sources.plain;
    return sources;
}

PickupController* PickupSpawnGroupPath::Place(const RowSources& sources, engine::Vector2 point, bool last,
                                              engine::Transform* parent) {
    PickupController* source = last && sources.last ? sources.last : sources.plain;
    if (!source) return nullptr;
    const engine::Vector3 world(point, 0.0f);
    if (!parent) return PoolObjectExtensionMethods::Create(*source, world, false);
    // With a parent, the position handed over is an offset from it. Subtracting the position alone
    // is enough only because the parent is neither rotated nor scaled.
    return PoolObjectExtensionMethods::Create(*source, world - parent->position(), parent, false);
}

void PickupSpawnGroupLaunchPath::Reflect(engine::Reflector& r) {
    PickupSpawnGroupPath::Reflect(r);
    r.Field("launchSpeed", launchSpeed);
    r.Field("launchGravity", launchGravity);
    r.Field("firstSpawnOffset", firstSpawnOffset);
}

void PickupSpawnGroupLaunchPath::OnLoaded() {
    // With neither speed nor gravity the throw never moves and the row would never end.
    if (launchSpeed == 0.0f && launchGravity == 0.0f) {
        engine::Log::Warning(
            "pickup group '{}': launchSpeed and launchGravity are both 0; using launchSpeed 20", name());
        launchSpeed = 20.0f;
    }
}

// Compares each segment's slope with the one before it. For (0,0), (1,1), (2,3), (3,4) the slopes
// are 1, 2, 1: point 1 steepens and is passed over, point 2 still rises but flattens, so the
// result is 2. A vertical segment has no finite slope and counts as a very steep rise or fall.
int PickupSpawnGroupLaunchPath::LaunchIndex(const std::vector<engine::Vector2>& curve) {
    auto slope = [&](std::size_t i) {
        const engine::Vector2 d = curve[i + 1] - curve[i];
        return d.x != 0.0f ? d.y / d.x : (d.y > 0.0f ? 1e9f : -1e9f);
    };
    for (std::size_t i = 1; i + 1 < curve.size(); ++i)
        if (curve[i + 1].y > curve[i].y && slope(i) < slope(i - 1)) return static_cast<int>(i);
    return 0;
}

bool PickupSpawnGroupLaunchPath::SpawnAt(float x, engine::Transform* parent) {
    GroundSegmentController* hill = HillPast(x);
    if (!hill) return false;
    const std::vector<engine::Vector2>& curve = hill->curve;
    // An outline without a single segment has no direction to launch in. True drops the row, since
    // waiting would not help.
    if (curve.size() < 2) return true;
    const int index = LaunchIndex(curve);
    const engine::Vector2 origin(hill->transform().position());
    engine::Vector2 position = origin + PickupPath::Extrude(index, curve, groundOffset);
    // index + 1 stays inside the curve: LaunchIndex returns either 0, with at least two points
    // present, or an i it has checked to have a successor.
    const engine::Vector2 along =
        curve[static_cast<std::size_t>(index) + 1] - curve[static_cast<std::size_t>(index)];
    const float alongLength = glm::length(along);
    // A segment of almost no length would give a division by zero, so the throw then starts at
    // rest and gravity alone moves it.
    engine::Vector2 velocity =
        (alongLength > 0.00001f ? along / alongLength : engine::Vector2(0.0f)) * launchSpeed;

    const int n = pickupCount.value();
    const RowSources sources = Sources();
    const float step = engine::Time::fixedDeltaTime();
    if (n <= 0 || step <= 0.0f) return true;
    // A throw that never gets far enough for the next pickup (one flung straight up against
    // no gravity, say) must still end: past this many steps the row is cut short.
    constexpr int kMaxSteps = 100000;
    float travelled = 0.0f;
    int laid = 0;
    for (int s = 0; s < kMaxSteps && laid < n; ++s) {
        const engine::Vector2 move = velocity * step;
        travelled += glm::length(move);
        // The position moves with the velocity from before this step's gravity, and `travelled`
        // adds up the same move, so spacing is measured along the simulated path and not along x.
        position += move;
        velocity.y -= launchGravity * step;
        // With an offset of 2 and an interval of 2, pickups fall due at 2, 4 and 6 units
        // travelled. At most one is laid per step, at the position reached, so it can lie slightly
        // past its mark: at speed 20 and a step of 0.02 s, a move is about 0.4 units.
        if (travelled >= firstSpawnOffset + pickupDistanceInterval * static_cast<float>(laid)) {
            ++laid;
            Place(sources, position, laid == n, parent);
        }
    }
    return true;
}

bool PickupSpawnGroupValleyPath::SpawnAt(float x, engine::Transform* parent) {
    GroundSegmentController* hill = HillPast(x);
    GroundSegmentController* next = hill ? hill->next.Get() : nullptr;
    // The path runs on into the next hill, so the row waits until that one exists too.
    if (!next) return false;
    std::vector<engine::Vector2> path;
    const engine::Vector2 hillOrigin(hill->transform().position());
    // The first stretch runs from this hill's top to the end of its outline. The second starts at
    // index 1 of the next outline, so that a point shared by the two hills would not enter the
    // path twice and add a segment without length.
    for (int i = hill->curveHilltopIndex; i < static_cast<int>(hill->curve.size()); ++i)
        path.push_back(hillOrigin + PickupPath::Extrude(i, hill->curve, groundOffset));
    const engine::Vector2 nextOrigin(next->transform().position());
    for (int i = 1; i <= next->curveHilltopIndex && i < static_cast<int>(next->curve.size()); ++i)
        path.push_back(nextOrigin + PickupPath::Extrude(i, next->curve, groundOffset));

    const int n = pickupCount.value();
    const RowSources sources = Sources();
    PickupPath::ExecuteOnPath(n, pickupDistanceInterval, path, [&](int k, engine::Vector2 point) {
        Place(sources, point, k == n - 1, parent);
    });
    return true;
}
