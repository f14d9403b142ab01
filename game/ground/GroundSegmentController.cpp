/*
 * Builds a piece's outline from hill parameters, gives the same points to the rail and the ground
 * meshes, and answers height and direction queries on them. GenerateHill has to run before the
 * queries, because it fills the curve and decides how lines are searched. A query starts with a
 * world x: GetGroundIndex turns it into a line index, the caller checks for -1, and the index then
 * goes to GetGroundHeight or GetGroundNormal. Only the piece's position is taken into account, not
 * a rotation or scale.
 */
#include "game/ground/GroundSegmentController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ground/HillLimits.h"
#include "game/ground/RailController.h"
#include "game/ground/meshes/GroundMeshesController.h"
#include "modules/utilitycollection/AngleExtensionMethods.h"

#include <algorithm>

MOODSLOPE_COMPONENT(GroundSegmentController)

void GroundSegmentController::Reflect(engine::Reflector& r) {
    PoolObject::Reflect(r);
    r.Field("resolutionPerWidth", resolutionPerWidth);
}

void GroundSegmentController::Setup() {
    PoolObject::Setup();
    rail = GetComponentInChildren<RailController>();
    sprite = GetComponentInChildren<GroundMeshesController>();
}

void GroundSegmentController::GenerateHill(const HillParameters& hill, float& edgeOffset) {
    CheckSetup();
    // The clamped value serves this build only. The authored resolutionPerWidth stays as it is, so
    // the flag below keeps a reused piece from warning on every hill.
    const int resolution = std::clamp(resolutionPerWidth, HillLimits::kMinimumResolutionPerWidth,
                                      HillLimits::kMaximumResolutionPerWidth);
    if (resolution != resolutionPerWidth && !warnedResolution_) {
        warnedResolution_ = true;
        engine::Log::Warning("Ground piece '{}': resolutionPerWidth {} is outside {}..{}; using {}",
                             gameObject().name(), resolutionPerWidth, HillLimits::kMinimumResolutionPerWidth,
                             HillLimits::kMaximumResolutionPerWidth, resolution);
    }
    BuildHill(hill, resolution, shape_);
    width = hill.width;
    deltaHeight = hill.deltaHeight;
    widthLeft = shape_.widthLeft;
    widthRight = shape_.widthRight;
    curve.swap(shape_.curve);  // the old storage is reused by the next hill
    curveHilltopIndex = shape_.hilltopIndex;
    // Long handles can make a flank double back in x, and halving would then miss lines.
    // Neighbours with equal x still count as sorted.
    curveRunsRight_ =
        std::is_sorted(curve.begin(), curve.end(),
                       [](const engine::Vector2& a, const engine::Vector2& b) { return a.x < b.x; });
    if (RailController* r = rail.Get()) r->SetRail(curve);
    // The meshes receive edgeOffset by reference; without them it keeps the value it came in with.
    if (GroundMeshesController* meshes = sprite.Get()) meshes->SetCurve(curve, edgeOffset);
}

engine::Vector2 GroundSegmentController::start() const {
    return engine::Vector2(transform().position());
}

int GroundSegmentController::GetGroundIndex(float x) const {
    const float lx = x - transform().position().x;
    if (curveRunsRight_) {
        // The first line whose right end reaches lx; the one before it cannot (x only grows),
        // so it is the first line holding lx, as the walk below would find.
        if (curve.size() < 2) return -1;
        const auto j = static_cast<std::size_t>(
            std::lower_bound(curve.begin() + 1, curve.end(), lx,
                             [](const engine::Vector2& p, float value) { return p.x < value; }) -
            curve.begin());
        // An lx left of the first point also gives j = 1, so the left end has to be tested as
        // well.
        if (j >= curve.size() || !(curve[j - 1].x <= lx && lx <= curve[j].x)) return -1;
        return static_cast<int>(j - 1);
    }
    for (std::size_t i = 0; i + 1 < curve.size(); ++i)
        if (curve[i].x <= lx && lx <= curve[i + 1].x) return static_cast<int>(i);
    return -1;
}

// The index must come from a successful GetGroundIndex on the same curve; it is not checked here.
float GroundSegmentController::GetGroundHeight(float x, int index) const {
    const engine::Vector3 p = transform().position();
    const engine::Vector2 a = curve[static_cast<std::size_t>(index)];
    const engine::Vector2 b = curve[static_cast<std::size_t>(index) + 1];
    const float lx = x - p.x;
    // A vertical line has no width to divide by and answers with its first point's height.
    const float t = b.x != a.x ? (lx - a.x) / (b.x - a.x) : 0.0f;
    return p.y + a.y + (b.y - a.y) * t;
}

float GroundSegmentController::GetGroundNormal(int index) const {
    const engine::Vector2 d =
        curve[static_cast<std::size_t>(index) + 1] - curve[static_cast<std::size_t>(index)];
    return WispModules::UtilityCollection::AngleExtensionMethods::GetAngle(d);
}
