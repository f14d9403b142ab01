/*
 * Follows the layers' options and their companion templates to gather the distinct pools, then
 * adds up the objects each one holds.
 */
#include "game/decoration/DecorationCounts.h"

#include "engine/assets/Prefab.h"
#include "game/decoration/GroundDecoLayer.h"
#include "game/decoration/GroundDecoObjectController.h"
#include "modules/objectpooling/ObjectPool.h"
#include "modules/objectpooling/ObjectPoolBehaviour.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"

#include <set>

namespace PoolObjectExtensionMethods = WispModules::ObjectPooling::PoolObjectExtensionMethods;

DecorationCounts CountDecoration(const std::vector<GroundDecoLayer*>& layers) {
    std::set<WispModules::ObjectPooling::ObjectPool*> pools;
    std::set<const GroundDecoObjectController*> seen;
    std::vector<const GroundDecoObjectController*> pending;
    for (GroundDecoLayer* layer : layers)
        if (layer)
            for (GroundDecoObjectController* source : layer->Sources()) pending.push_back(source);
    while (!pending.empty()) {
        const GroundDecoObjectController* source = pending.back();
        pending.pop_back();
        // Companions may lead back to each other, A to B to A, and layers may share a source;
        // visiting each once lets the walk end. A companion template without the expected
        // controller arrives here as null and is dropped.
        if (!source || !seen.insert(source).second) continue;
        if (source->pool) pools.insert(source->pool);
        if (source->clusterObjects)
            pending.push_back(dynamic_cast<GroundDecoObjectController*>(
                PoolObjectExtensionMethods::SourceOf(*source->clusterObjects)));
    }
    DecorationCounts counts;
    for (auto* pool : pools) {
        if (!pool->instanceExists()) continue;
        const auto* behaviour = pool->instance();
        counts.active += behaviour->activeAmount();
        // The pool's count includes the active objects, so they are taken off: 30 objects with 12
        // active leave 18 pooled.
        counts.pooled += behaviour->count() - behaviour->activeAmount();
    }
    return counts;
}
