#pragma once
// One hill piece of a ground layer: its outline, the rail on it and (when the renderer's mesh
// controller is present) its meshes. Pieces are pooled and rebuilt with a fresh hill each time
// they are used.

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/ground/HillShape.h"
#include "modules/objectpooling/PoolObject.h"

#include <vector>

class RailController;
class GroundMeshesController;

class GroundSegmentController final : public WispModules::ObjectPooling::PoolObject {
public:
    /// Curve points per world unit of flank chord.
    int resolutionPerWidth = 2;
    engine::Ref<RailController> rail;
    /// The piece's ground meshes (the renderer's), if it has any.
    engine::Ref<GroundMeshesController> sprite;
    float width = 0.0f;
    float deltaHeight = 0.0f;
    float widthLeft = 0.0f;
    float widthRight = 0.0f;
    int curveHilltopIndex = 0;
    /// Local to the piece: first point (0, 0), last (width, deltaHeight).
    std::vector<engine::Vector2> curve;
    engine::Ref<GroundSegmentController> previous;
    engine::Ref<GroundSegmentController> next;

    /// Entity set-up, then the lookups of the rail (and meshes) on the piece.
    void Setup() override;
    void GenerateHill(const HillParameters& hill, float& edgeOffset);

    /// The line under world x: the first i with curve[i].x <= lx <= curve[i + 1].x; -1 if none.
    int GetGroundIndex(float x) const;
    /// The outline's height at world x on line `index`.
    float GetGroundHeight(float x, int index) const;
    /// The direction of line `index` in degrees from straight up, counter-clockwise (level
    /// ground going right: 270).
    float GetGroundNormal(int index) const;
    /// The world position of the piece's start point.
    engine::Vector2 start() const;

    void Reflect(engine::Reflector& r) override;

private:
    HillShape shape_;
    /// Whether the curve's x never falls (so lines are found by halving).
    bool curveRunsRight_ = false;
    bool warnedResolution_ = false;
};
