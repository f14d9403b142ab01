#include "game/decoration/GroundDecoObjectController.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldProgressionController.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(GroundDecoObjectController)

namespace PoolObjectExtensionMethods = WispModules::ObjectPooling::PoolObjectExtensionMethods;

void GroundDecoObjectController::Reflect(engine::Reflector& r) {
    PoolObject::Reflect(r);
    r.Field("chance", chance);
    r.Field("zOffset", zOffset);
    r.Field("rotateToGroundNormal", rotateToGroundNormal);
    r.Field("size", size);
    r.Field("sizeByBiomeBlending", sizeByBiomeBlending);
    r.Field("clusterObjects", clusterObjects);
    r.Field("clusterAmount", clusterAmount);
    r.Field("clusterOffset", clusterOffset);
    r.Field("groundOpacityAcceptance", groundOpacityAcceptance);
}

void GroundDecoObjectController::FindParts() {
    if (partsFound_) return;
    partsFound_ = true;
    sortingGroup = GetComponent<engine::SortingGroup>();
    sprites.clear();
    gameObject().GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    opacities.clear();
    for (const engine::SpriteRenderer* sprite : sprites) opacities.push_back(sprite->color.a);
    if (sortingGroup) defaultSortingOrder = sortingGroup->sortingOrder;
}

void GroundDecoObjectController::Setup() {
    FindParts();
    PoolObject::Setup();
}

void GroundDecoObjectController::Copy(IPoolObject& source) {
    auto* from = dynamic_cast<GroundDecoObjectController*>(&source);
    if (!from) return;
    zOffset.Copy(from->zOffset);
    size.Copy(from->size);
    clusterAmount.Copy(from->clusterAmount);
    clusterOffset.Copy(from->clusterOffset);
    rotateToGroundNormal = from->rotateToGroundNormal;
    sizeByBiomeBlending = from->sizeByBiomeBlending;
    clusterObjects = from->clusterObjects;
    groundOpacityAcceptance = from->groundOpacityAcceptance;
    // The template may not have been set up yet: its group is found here if need be.
    from->FindParts();
    FindParts();
    if (from->sortingGroup && sortingGroup) sortingGroup->sortingOrder = from->sortingGroup->sortingOrder;
    defaultSortingOrder = from->defaultSortingOrder;
}

void GroundDecoObjectController::SetGroundDecoObject(float blend, int layer, float scaleModifier) {
    FindParts();
    groundLayer = layer;
    GroundController* grounds = GroundController::GetInstance(*this);
    GroundGeneratorController* generator = grounds ? grounds->GetGroundLayer(layer) : nullptr;
    ground = generator;
    if (!generator) return;

    if (sortingGroup) {
        sortingGroup->SetSortingLayerName(generator->decoSortingLayer);
        sortingGroup->sortingOrder = defaultSortingOrder + generator->decoSortingOrder;
    }
    const float k = 1.0f + (generator->decoOpacity - 1.0f) * std::clamp(groundOpacityAcceptance, 0.0f, 1.0f);
    for (std::size_t i = 0; i < sprites.size() && i < opacities.size(); ++i)
        sprites[i]->color.a = k * opacities[i];

    isSetOnGround = false;
    const float x = transform().position().x;
    CheckGroundSegmentSnap(generator->GetGroundSegment(x));
    // Most decoration lands on ground that exists; the rest waits for its piece.
    if (!isSetOnGround)
        segmentAdded_ =
            generator->onSegmentAdded.Listen(this, &GroundDecoObjectController::CheckGroundSegmentSnap);

    float s = size.value();
    if (sizeByBiomeBlending) s *= blend;
    transform().SetLocalScale(engine::Vector3(s) * scaleModifier);

    if (!clusterObjects) return;
    auto* companion =
        dynamic_cast<GroundDecoObjectController*>(PoolObjectExtensionMethods::SourceOf(*clusterObjects));
    if (!companion) return;
    const int n = clusterAmount.value();
    const engine::Vector3 here = transform().position();
    for (int i = 0; i < n; ++i) {
        float o = clusterOffset.value();
        if (engine::Random::value() > 0.5f) o = -o;
        engine::Transform* parent = transform().parent();
        const engine::Vector3 world(here.x + o, here.y, here.z);
        const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
        if (auto* object = PoolObjectExtensionMethods::Create(*companion, local, parent, false))
            object->SetGroundDecoObject(blend, layer, scaleModifier);
    }
}

void GroundDecoObjectController::CheckGroundSegmentSnap(GroundSegmentController* segment) {
    if (isSetOnGround || !segment) return;
    const float x = transform().position().x;
    const float startX = segment->start().x;
    if (x < startX || x >= startX + segment->width) return;
    const int i = segment->GetGroundIndex(x);
    if (i < 0) return;
    const float y = segment->GetGroundHeight(x, i);
    const float z = segment->transform().position().z + zOffset.value();
    if (rotateToGroundNormal > 0.0f) {
        // The slope's turn from level, the shorter way round, and that share of it: what a
        // spherical blend from upright to the slope's rotation gives, for one sine and cosine.
        const engine::Vector2 d =
            segment->curve[static_cast<std::size_t>(i) + 1] - segment->curve[static_cast<std::size_t>(i)];
        const float slope = std::atan2(d.y, d.x) * engine::kRad2Deg;
        transform().SetRotation(engine::QuaternionAngleZ(slope * std::min(rotateToGroundNormal, 1.0f)));
    } else {
        transform().SetRotation(engine::QuaternionIdentity());
    }
    transform().SetPosition(engine::Vector3(x, y, z));
    isSetOnGround = true;
    segmentAdded_.Reset();
}

// Every enabled decoration object, in the order they were enabled, with its count of frames
// towards its next leaving check. Walked once after each frame's updates, where each object's
// own Update used to ask: a screenful of decoration costs one short array walk then, not a call
// into every object (the counts sit in the array, the objects are touched only when due).
class DecoLeavingChecks final : public engine::RuntimeSystem {
public:
    void Add(GroundDecoObjectController& object) {
        object.leavingSlot_ = static_cast<int>(entries_.size());
        entries_.push_back({&object, object.removeChecks_});
    }
    void Remove(GroundDecoObjectController& object) {
        Entry& entry = entries_[static_cast<std::size_t>(object.leavingSlot_)];
        object.removeChecks_ = entry.checks;  // a pooled object goes on counting where it was
        entry.object = nullptr;
        object.leavingSlot_ = -1;
        ++gaps_;
    }
    void AfterUpdate() override {
        // Objects enabled during the walk (none are: decoration comes in late updates) wait
        // for the next one, as they would in the runtime's own lists.
        const std::size_t count = entries_.size();
        // Every object of a scene asks the same view: found once per scene and walk. The view
        // stands still during the walk, and a layer's objects stand at few depths.
        const engine::Scene* viewScene = nullptr;
        GroundDecoObjectController::LeftEdge left;
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            // Leaving is checked every eighth frame, at a different frame for each object: the
            // view's edge moves little in that time and an object already past the margin
            // waits a moment longer.
            if (!entry.object || (++entry.checks & 7u) != 0u) continue;
            const engine::Scene* scene = entry.object->gameObject().scene();
            if (!viewScene || scene != viewScene) {
                viewScene = scene;
                WorldProgressionController* world = WorldProgressionController::GetInstance(*entry.object);
                left = {world ? world->view<IWorldView>() : nullptr};
            }
            entry.object->CheckLeaving(left);  // may disable it, which leaves a gap here
        }
        if (gaps_ * 2 > entries_.size()) Compact();
    }

private:
    struct Entry {
        GroundDecoObjectController* object;
        unsigned checks;
    };
    void Compact() {
        std::size_t out = 0;
        for (const Entry& entry : entries_) {
            if (!entry.object) continue;
            entry.object->leavingSlot_ = static_cast<int>(out);
            entries_[out++] = entry;
        }
        entries_.resize(out);
        gaps_ = 0;
    }
    std::vector<Entry> entries_;
    std::size_t gaps_ = 0;
};

void GroundDecoObjectController::OnEnable() {
    PoolObject::OnEnable();
    engine::Runtime::Current().System<DecoLeavingChecks>().Add(*this);
}

void GroundDecoObjectController::OnDisable() {
    if (leavingSlot_ >= 0)
        if (auto* checks = engine::Runtime::Current().FindSystem<DecoLeavingChecks>()) checks->Remove(*this);
    PoolObject::OnDisable();
}

float GroundDecoObjectController::LeftEdge::At(float depth) {
    if (!known || depth != z) {
        x = view->Left(depth);
        z = depth;
        known = true;
    }
    return x;
}

void GroundDecoObjectController::CheckLeaving(LeftEdge& left) {
    GroundGeneratorController* generator = ground.Get();
    if (!generator || !left.view) return;
    const engine::Vector3 p = transform().position();
    if (p.x < left.At(p.z) - generator->removeDistance) Remove();
}

void GroundDecoObjectController::DeactivateEntity() {
    segmentAdded_.Reset();  // parked in its pool: no more snapping
    PoolObject::DeactivateEntity();
}

void GroundDecoObjectController::OnDestroy() {
    PoolObject::OnDestroy();
}
