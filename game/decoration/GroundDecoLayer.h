#pragma once
// A kind of ground decoration: which objects it spawns (chosen by weight), how far apart at
// full strength and how big. Authored as a document under assets/data/decoration.

#include "engine/core/Ref.h"
#include "engine/reflect/DataAsset.h"
#include "modules/dynamicvariables/RandomValues.h"

#include <vector>

namespace engine {
class Prefab;
class Transform;
}  // namespace engine
class GroundDecoObjectController;

class GroundDecoLayer final : public engine::DataAsset {
public:
    /// Pooled templates whose roots carry a GroundDecoObjectController.
    std::vector<engine::Prefab*> options;
    /// World units between spawns at full strength; never less than kShortestInterval.
    WispModules::DynamicVariables::RandomFloat lengthInterval{10.0f};
    float scaleModifier = 1.0f;

    static constexpr float kShortestInterval = 0.25f;

    /// A drawn spacing that a spawn loop can always finish with.
    float DrawInterval() const;
    /// Spawns one object at x (local to `container`) on ground layer `groundLayer`, `blend`
    /// being the layer's strength there. Nothing without usable options.
    void SpawnDeco(engine::Transform& container, float x, float blend, int groundLayer);
    /// The options' pool sources. They live in a scene while this asset lives for the run, so
    /// they are looked up again once any of them is gone (a new ride). Valid until the next call.
    const std::vector<GroundDecoObjectController*>& Sources();

    void Reflect(engine::Reflector& r) override;
    void OnLoaded() override;

private:
    std::vector<engine::Ref<GroundDecoObjectController>> sources_;
    std::vector<GroundDecoObjectController*> found_;  // the same, as handed out
    bool sourcesFound_ = false;
};
