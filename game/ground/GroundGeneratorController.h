#pragma once
// One ground layer: a chain of pooled hill pieces covering the view plus a margin. Every frame
// after all updates it appends a piece when the chain's end comes within generateDistance of
// the view's right edge and returns the leftmost piece to its pool when it lies more than
// removeDistance beyond the view's left edge (at most one of each per frame).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/ground/GroundGenerationSetting.h"
#include "game/ground/HillLimits.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/dynamicvariables/ValueReference.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Prefab;
}
class GroundSegmentController;

class GroundGeneratorController final : public engine::Component {
public:
    /// After each new piece is built.
    engine::Event<GroundSegmentController*> onSegmentAdded;

    /// The pooled template of a piece (its root carries a GroundSegmentController).
    engine::Prefab* groundTemplate = nullptr;
    /// The chain, left to right.
    std::vector<engine::Ref<GroundSegmentController>> ground;
    /// The layer's baseline under the rider, updated every frame.
    float groundLevel = 0.0f;
    WispModules::DynamicVariables::IntReference groundLayer;
    /// The live hill parameters; the biomes rewrite their ranges in place.
    GroundGenerationSetting groundSettings;
    /// No piece is made before the settings are ready. Authored true for a layer that rides
    /// on its own authored settings (no biomes blending them).
    bool settingsReady = false;
    float generateDistance = 20.0f;
    float removeDistance = 20.0f;
    /// Start of the first piece, in the layer's local coordinates.
    engine::Vector2 groundStart{0.0f};
    /// In use: this layer's pieces end at the main layer's baseline plus this offset.
    WispModules::DynamicVariables::OptionalFloat offsetFromBaseGround;
    float decoOpacity = 1.0f;
    int decoSortingOrder = 0;
    std::string decoSortingLayer;
    /// Running texture offset of the ground's edge strip, carried from piece to piece.
    float edgeOffset = 0.0f;
    bool setup = false;
    bool firstGroundCreated = false;
    /// Pieces made so far (a new one or a reused one from the pool).
    long long piecesCreated = 0;

    void Setup();
    void SetSettingsReady();
    void CreateFirstGround();
    void AddNextGroundPart();
    /// A piece on the left of the chain, ending where the first one starts (the view reaches
    /// left of the chain's start).
    void AddPreviousGroundPart();
    /// Builds the pieces' edge strips that were left hidden and whose material can show now.
    void BuildStripsThatShow();
    void ClipFirstPart();

    /// The straight line from the start to the end of the piece under x; groundStart.y
    /// outside the chain.
    float GetGroundLevel(float x) const;
    GroundSegmentController* GetGroundSegment(float x) const;
    /// The first piece whose hilltop is at or right of x.
    GroundSegmentController* GetGroundHillPast(float x) const;
    /// Pieces in the chain, and pieces of this layer's template waiting in their pool.
    int activePieces() const { return static_cast<int>(ground.size()); }
    int pooledPieces() const;
    /// The outline's height at world x, and whether the chain covers x.
    bool GetGroundHeight(float x, float& height) const;
    /// The outline's highest point over world x in [from, to], and whether the chain covers
    /// all of it (a gap or an end of the chain inside the range answers false).
    bool GetHighestGround(float from, float to, float& height) const;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
    void OnWorldRecenter(engine::Vector2 move);
    GroundSegmentController* CreatePiece(engine::Vector2 start);
    /// Draws the hill's height (inverted at random), sharpness and ratio, in that order, then
    /// keeps the whole hill in the limits a piece can be built from.
    void DrawShape(HillParameters& hill);
    /// Clamps what no piece can be built from, saying so once per field.
    void KeepInLimits(HillParameters& hill);

    /// However far off the view's edge lies (a broken camera), the first fill ends.
    static constexpr std::size_t kMostPiecesInAFill = 1000;
    /// How far ahead of the view's left edge the chain grows on the left (world units): more
    /// than the view moves in a frame.
    static constexpr float kLeftGrowthMargin = 5.0f;
    std::array<bool, HillLimits::kFieldCount> warnedFields_{};
    float ViewEdge(bool right) const;
};
