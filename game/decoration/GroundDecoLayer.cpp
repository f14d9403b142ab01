/*
 * Picks decoration templates by weight and places pooled copies of them on a ground layer.
 * SpawnDeco draws from Sources, which turns the authored options into live pool sources and keeps
 * the result between calls. The new object then settles its own look, size and companions.
 * DrawInterval supplies the spacing between spawns.
 */
#include "game/decoration/GroundDecoLayer.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/decoration/GroundDecoObjectController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"
#include "modules/weightedoptions/WeightedOptionExtensionMethods.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_ASSET(GroundDecoLayer)

namespace PoolObjectExtensionMethods = WispModules::ObjectPooling::PoolObjectExtensionMethods;

void GroundDecoLayer::Reflect(engine::Reflector& r) {
    r.Field("options", options);
    r.Field("lengthInterval", lengthInterval);
    r.Field("scaleModifier", scaleModifier);
}

void GroundDecoLayer::OnLoaded() {
    if (options.empty()) engine::Log::Warning("GroundDecoLayer '{}': no options; it spawns nothing", path());
}

float GroundDecoLayer::DrawInterval() const {
    // A draw of 0.1, a negative one, NaN or infinity all become 0.25, while 3.0 passes unchanged.
    const float drawn = lengthInterval.value();
    // A spacing of nothing would spawn without end in one advance.
    return std::isfinite(drawn) && drawn >= kShortestInterval ? drawn : kShortestInterval;
}

const std::vector<GroundDecoObjectController*>& GroundDecoLayer::Sources() {
    // One lost source is enough to rebuild the whole list, since found_ holds plain pointers that
    // would dangle. An empty list is never stale, so a layer without usable options is not
    // searched again on each call.
    const bool stale =
        std::any_of(sources_.begin(), sources_.end(), [](const auto& source) { return !source; });
    if (sourcesFound_ && !stale) return found_;
    // Only the first search warns, so rebuilding for a new ride does not repeat the message.
    const bool warn = !sourcesFound_;
    sourcesFound_ = true;
    sources_.clear();
    found_.clear();
    for (engine::Prefab* option : options) {
        if (!option) continue;
        if (auto* source =
                dynamic_cast<GroundDecoObjectController*>(PoolObjectExtensionMethods::SourceOf(*option))) {
            sources_.emplace_back(source);
            found_.push_back(source);
        } else if (warn) {
            engine::Log::Warning("GroundDecoLayer '{}': an option carries no GroundDecoObjectController",
                                 path());
        }
    }
    return found_;
}

void GroundDecoLayer::SpawnDeco(engine::Transform& container, float x, float blend, int groundLayer) {
    GroundDecoObjectController* source =
        WispModules::WeightedOptions::WeightedOptionExtensionMethods::GetWeightedRandom(Sources());
    if (!source) return;
    GroundController* grounds = GroundController::GetInstance(container.gameObject().scene());
    GroundGeneratorController* ground = grounds ? grounds->GetGroundLayer(groundLayer) : nullptr;
    // Checked before Create, so no object leaves its pool for a ground layer that is missing.
    if (!ground) return;
    const float z = ground->transform().position().z;
    auto* object =
        PoolObjectExtensionMethods::Create(*source, engine::Vector3(x, 0.0f, z), &container, false);
    // Placement has to follow creation, because it reads the object's world x to find the ground
    // piece below. The height of 0 given above lasts only until the object snaps to the curve.
    if (object) object->SetGroundDecoObject(blend, groundLayer, scaleModifier);
}
