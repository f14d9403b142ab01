#pragma once
// A pooled object standing on a ground layer (a tree, a rock, a tuft of grass). Spawned ahead
// of the view, it waits until the ground piece under it exists, snaps once onto the curve
// (tilting with the slope as far as authored) and goes back to its pool behind the view.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/objectpooling/PoolObject.h"
#include "modules/weightedoptions/WeightedOption.h"

#include <vector>

namespace engine {
class Prefab;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine
class GroundGeneratorController;
class GroundSegmentController;
class IWorldView;

class GroundDecoObjectController final : public WispModules::ObjectPooling::PoolObject,
                                         public WispModules::WeightedOptions::IWeightedOption {
public:
    using RandomFloat = WispModules::DynamicVariables::RandomFloat;
    using RandomInt = WispModules::DynamicVariables::RandomInt;

    engine::Ref<engine::SortingGroup> sortingGroup;
    /// Weight among a layer's options.
    float chance = 1.0f;
    /// Added to the ground piece's z when snapping.
    RandomFloat zOffset{0.0f};
    /// 0..1: how far it turns to follow the slope.
    float rotateToGroundNormal = 0.0f;
    RandomFloat size{1.0f};
    /// Multiply the size by the layer's strength where it spawned.
    bool sizeByBiomeBlending = false;
    /// Companions spawned beside it (a template), or none.
    engine::Prefab* clusterObjects = nullptr;
    RandomInt clusterAmount{0};
    /// How far to either side a companion stands.
    RandomFloat clusterOffset{1.0f};
    /// How much the layer's decoOpacity applies, 0..1.
    float groundOpacityAcceptance = 1.0f;

    engine::Ref<GroundGeneratorController> ground;
    int groundLayer = 0;
    bool isSetOnGround = false;
    int defaultSortingOrder = 0;
    /// Every sprite on the object and below it, and their authored alphas (same order).
    std::vector<engine::SpriteRenderer*> sprites;
    std::vector<float> opacities;

    float GetWeight() const override { return chance; }
    bool IsAnOption(const void*) const override { return true; }

    /// Takes its place on ground layer `layer`: draw order, opacity, size, companions, and
    /// the snap (at once when the piece below exists, else when it is added).
    void SetGroundDecoObject(float blend, int layer, float scaleModifier);
    /// Snaps onto `segment` when it covers own x and the object is not yet on the ground.
    void CheckGroundSegmentSnap(GroundSegmentController* segment);

    void Copy(IPoolObject& source) override;
    void Reflect(engine::Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Setup() override;
    void DeactivateEntity() override;

private:
    /// Listens for new ground while in use, so a waiting object snaps once its piece exists.
    engine::Subscription segmentAdded_;
    void FindParts();
    bool partsFound_ = false;
    /// The view's left edge at one depth, asked once for all the objects of a walk at that depth.
    struct LeftEdge {
        IWorldView* view = nullptr;
        float z = 0.0f;
        float x = 0.0f;
        bool known = false;
        float At(float depth);
    };
    /// Goes back to its pool once well behind the view of its scene (asked after each frame's
    /// updates).
    void CheckLeaving(LeftEdge& left);
    friend class DecoLeavingChecks;
    unsigned removeChecks_ = 0;
    int leavingSlot_ = -1;  // in the runtime's DecoLeavingChecks while enabled
};
