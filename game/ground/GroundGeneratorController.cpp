/*
 * Keeps a chain of ground pieces laid out from left to right around the view. A first fill, made
 * once the settings are ready, covers the view; after that each frame may clip a piece far behind
 * on the left and add one at either end. A new piece draws its hill from groundSettings, comes
 * from the object pool, is linked to its neighbour and its rail, and is then announced to
 * listeners. The height queries walk the same chain, so its order and its unbroken seams matter to
 * all of this.
 */
#include "game/ground/GroundGeneratorController.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/ground/HillLimits.h"
#include "game/ground/RailController.h"
#include "game/ground/meshes/GroundMeshesController.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldProgressionController.h"
#include "modules/objectpooling/ObjectPool.h"
#include "modules/objectpooling/ObjectPoolBehaviour.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"

#include <algorithm>

MOODSLOPE_COMPONENT(GroundGeneratorController)

using engine::Vector2;
namespace PoolObjectExtensionMethods = WispModules::ObjectPooling::PoolObjectExtensionMethods;

void GroundGeneratorController::Reflect(engine::Reflector& r) {
    r.Field("groundTemplate", groundTemplate);
    r.Field("groundLayer", groundLayer);
    r.Field("groundSettings", groundSettings);
    r.Field("settingsReady", settingsReady);
    r.Field("generateDistance", generateDistance);
    r.Field("removeDistance", removeDistance);
    r.Field("groundStart", groundStart);
    r.Field("offsetFromBaseGround", offsetFromBaseGround);
    r.Field("decoOpacity", decoOpacity);
    r.Field("decoSortingOrder", decoSortingOrder);
    r.Field("decoSortingLayer", decoSortingLayer);
}

void GroundGeneratorController::Awake() {
    subscriptions_.push_back(WorldProgressionController::onWorldRecenter.Listen(
        this, &GroundGeneratorController::OnWorldRecenter));
    Setup();
}

void GroundGeneratorController::OnDestroy() {
    subscriptions_.clear();
}

void GroundGeneratorController::Setup() {
    // Makes repeated calls harmless: a second run would clear the chain and lose track of its
    // pieces.
    if (setup) return;
    setup = true;
    ground.clear();
    groundLevel = 0.0f;
    CreateFirstGround();
}

void GroundGeneratorController::SetSettingsReady() {
    settingsReady = true;
    CreateFirstGround();
}

void GroundGeneratorController::OnWorldRecenter(Vector2 move) {
    // Shifts the cached level along with the world, so readers before the next LateUpdate don't
    // get a height from the old origin.
    groundLevel += move.y;
}

float GroundGeneratorController::ViewEdge(bool right) const {
    WorldProgressionController* world = WorldProgressionController::GetInstance(*this);
    IWorldView* view = world ? world->view<IWorldView>() : nullptr;
    // The edge is asked for at this layer's own depth, so layers at different depths can need
    // different spans of ground.
    const float z = transform().position().z;
    if (!view) return groundStart.x;  // no view: nothing to cover beyond the first piece
    return right ? view->Right(z) : view->Left(z);
}

namespace {

float EndX(const GroundSegmentController& piece) {
    return piece.start().x + piece.width;
}

// The main layer's baseline at x, held level past either end of its chain: a layer farther
// back sees farther ahead than the main layer has built, and must not drop to its own starting
// height there.
float BaseLevel(const GroundGeneratorController& main, float x) {
    const GroundSegmentController* first = main.ground.empty() ? nullptr : main.ground.front().Get();
    const GroundSegmentController* last = main.ground.empty() ? nullptr : main.ground.back().Get();
    // An x exactly at the end counts as past it: GetGroundLevel leaves a piece's right end out and
    // would answer groundStart.y there.
    if (last && x >= EndX(*last)) return last->start().y + last->deltaHeight;
    if (first && x < first->start().x) return first->start().y;
    return main.GetGroundLevel(x);
}

}  // namespace

void GroundGeneratorController::CreateFirstGround() {
    // Setup and SetSettingsReady both come here; whichever call first finds the settings ready
    // does the fill, and later calls return at once.
    if (!settingsReady || firstGroundCreated) return;
    firstGroundCreated = true;
    AddNextGroundPart();
    const float r = ViewEdge(true);
    // With the view's right edge at 50 and generateDistance 10, pieces are added until the last
    // one ends beyond 60.
    while (!ground.empty() && ground.back() && r + generateDistance >= EndX(*ground.back().Get())) {
        const std::size_t before = ground.size();
        // Bounds the loop when the view's edge is extremely far off, as each round adds one piece
        // at most.
        if (before >= kMostPiecesInAFill) {
            engine::Log::Warning(
                "Ground layer '{}': the view's right edge {} lies beyond {} pieces; the first fill "
                "stops there",
                gameObject().name(), r, kMostPiecesInAFill);
            break;
        }
        AddNextGroundPart();
        if (ground.size() == before) break;  // the pool gave nothing
    }
    // A view wider than groundStart allows (a wide window) would show the chain's left end.
    const float l = ViewEdge(false);
    while (!ground.empty() && ground.front() && l <= ground.front()->start().x) {
        const std::size_t before = ground.size();
        if (before >= kMostPiecesInAFill) break;  // said above, or the left edge is as far off
        AddPreviousGroundPart();
        if (ground.size() == before) break;
    }
}

void GroundGeneratorController::LateUpdate() {
    if (ground.empty()) return;
    WorldProgressionController* world = WorldProgressionController::GetInstance(*this);
    const engine::Transform* rider = world ? world->playerTransform() : nullptr;
    // Without a view there is nothing to follow: the chain stays as it was filled or as its
    // owner changes it. Chasing the stand-in edge at groundStart would refill every piece
    // taken from the left and let the chain grow on the right without end.
    if (!world || !world->view<IWorldView>()) {
        if (rider) groundLevel = GetGroundLevel(rider->position().x);
        return;
    }
    const float l = ViewEdge(false);
    const float r = ViewEdge(true);
    // At most one piece is clipped per frame. While removeDistance is greater than
    // kLeftGrowthMargin, the left growth below does not put a clipped piece straight back: the new
    // first piece starts at or before l - removeDistance, which is left of the growth limit.
    if (GroundSegmentController* first = ground.front().Get(); first && l - removeDistance >= EndX(*first))
        ClipFirstPart();
    // The chain is looked up again because the clip above may have emptied it.
    if (GroundSegmentController* last = ground.empty() ? nullptr : ground.back().Get();
        last && r + generateDistance >= EndX(*last))
        AddNextGroundPart();
    // The view widened after the fill (the window grew, the camera pulled back) or the rider
    // rolled back: the chain grows on the left too, a little before the edge gets there, so
    // its end never comes into sight for the frame the new piece takes.
    if (GroundSegmentController* first = ground.empty() ? nullptr : ground.front().Get();
        first && l - kLeftGrowthMargin <= first->start().x)
        AddPreviousGroundPart();
    // Taken after the chain has changed, so the level comes from the pieces now in place.
    if (rider) groundLevel = GetGroundLevel(rider->position().x);
}

// Returns null for a missing template, a source of another type or a pool that refuses; callers
// must then leave the chain as it was.
GroundSegmentController* GroundGeneratorController::CreatePiece(Vector2 start) {
    if (!groundTemplate) {
        engine::Log::Warning("GroundGeneratorController '{}' has no groundTemplate; no ground is made",
                             gameObject().name());
        return nullptr;
    }
    auto* source =
        dynamic_cast<GroundSegmentController*>(PoolObjectExtensionMethods::SourceOf(*groundTemplate));
    // None when the pool refuses (a limited pool): the chain waits for the next frame.
    return source ? PoolObjectExtensionMethods::Create(*source, engine::Vector3(start, 0.0f), &transform(),
                                                       false)
                  : nullptr;
}

// Fills in all but width and deltaHeight. Callers set those two first, because the limits at the
// end are applied to the whole hill.
void GroundGeneratorController::DrawShape(HillParameters& hill) {
    hill.height = groundSettings.height.value();
    const float inverted = groundSettings.invertedChance.value();
    // At a chance of 0.25, a random value of 0.1 turns height 6 into -6. The first test keeps a
    // random value of exactly 0 from inverting at chance 0, and skips the draw altogether.
    if (inverted > 0.0f && inverted >= engine::Random::value()) hill.height = -hill.height;
    hill.leftLowSharpness = groundSettings.sharpnessLeftLow.value();
    hill.leftHighSharpness = groundSettings.sharpnessLeftHigh.value();
    hill.rightHighSharpness = groundSettings.sharpnessRightHigh.value();
    hill.rightLowSharpness = groundSettings.sharpnessRightLow.value();
    hill.leftRightRatio = groundSettings.leftRightRatio.value();
    KeepInLimits(hill);
}

void GroundGeneratorController::KeepInLimits(HillParameters& hill) {
    // The clamp runs for each hill drawn; warnedFields_ only holds back repeated messages about
    // the same field.
    for (const HillLimits::Correction& c : HillLimits::Clamp(hill)) {
        if (warnedFields_[c.index]) continue;
        warnedFields_[c.index] = true;
        const engine::Scene* scene = gameObject().scene();
        const std::string file =
            scene && !scene->path().empty()
                ? engine::Assets::FileOf(scene->path()).lexically_relative(engine::Assets::root()).string()
                : std::string("(no scene file)");
        engine::Log::Warning(
            "{}: ground layer '{}' drew groundSettings.{} = {}, which no piece can be built from; using {} "
            "(said once for this field)",
            file, gameObject().name(), c.field, c.drawn, c.used);
    }
}

void GroundGeneratorController::AddNextGroundPart() {
    GroundSegmentController* last = ground.empty() ? nullptr : ground.back().Get();
    // The new start is computed from the last piece as it stands now, so the seam stays closed
    // after pieces have moved: a last piece at (100, 20) with width 40 and deltaHeight -10 puts it
    // at (140, 10).
    const Vector2 s = last ? last->start() + Vector2(last->width, last->deltaHeight) : groundStart;
    GroundSegmentController* piece = CreatePiece(s);
    // Nothing has been added yet, so a refusal leaves the chain unchanged. The first fill notices
    // this by the unchanged size and stops.
    if (!piece) return;
    ground.emplace_back(piece);
    ++piecesCreated;

    HillParameters hill;
    hill.width = groundSettings.width.value();
    hill.deltaHeight = groundSettings.deltaHeight.value();
    // The slope is chosen so that the piece ends at the main layer's baseline plus the offset,
    // replacing the drawn deltaHeight. With a base of 12 at the far end, an offset of 3 and a
    // start at height 10, deltaHeight becomes 5 and the piece ends at 15.
    if (offsetFromBaseGround.inUse) {
        const GroundGeneratorController* main = GroundController::MainGroundLayer();
        const float base = main ? BaseLevel(*main, s.x + hill.width) : groundStart.y;
        hill.deltaHeight = base + offsetFromBaseGround.value() - (last ? s.y : groundStart.y);
    }
    DrawShape(hill);

    // A reused piece comes with its old neighbours; link it fresh before its rail is built, so
    // the seam on its left is smooth from the first build.
    piece->previous = last;
    piece->next.Reset();
    if (last) last->next = piece;
    RailController* rail = piece->rail.Get();
    if (rail) {
        rail->Unlink();
        if (RailController* lastRail = last ? last->rail.Get() : nullptr) rail->previous = lastRail;
    }
    piece->GenerateHill(hill, edgeOffset);
    // Until here only the new rail points at its neighbour; the full link between the two waits
    // until GenerateHill has run.
    if (RailController* lastRail = last ? last->rail.Get() : nullptr; rail && lastRail)
        RailController::Link(*lastRail, *rail);
    // Raised last, so listeners receive a piece that is already built, in the chain and linked.
    onSegmentAdded.Raise(piece);
}

void GroundGeneratorController::AddPreviousGroundPart() {
    GroundSegmentController* first = ground.empty() ? nullptr : ground.front().Get();
    // Growth to the left needs a piece to attach to; unlike AddNextGroundPart, it cannot begin a
    // chain from groundStart.
    if (!first) return;
    const Vector2 end = first->start();
    HillParameters hill;
    hill.width = groundSettings.width.value();
    hill.deltaHeight = groundSettings.deltaHeight.value();
    if (offsetFromBaseGround.inUse) {
        const GroundGeneratorController* main = GroundController::MainGroundLayer();
        // The baseline is read at the new piece's left end, the end that is still free; its right
        // end is fixed by the first piece.
        const float base = main ? BaseLevel(*main, end.x - hill.width) : groundStart.y;
        // With a base of 12, an offset of 3 and the seam at height 10, deltaHeight is -5, so the
        // piece starts at 15 and falls to the seam.
        hill.deltaHeight = end.y - (base + offsetFromBaseGround.value());
    }
    // Has to come before CreatePiece here, because the start is found by stepping back from the
    // seam by the hill's width and deltaHeight: from (0, 0), width 20 and deltaHeight -5 give
    // (-20, 5).
    DrawShape(hill);
    GroundSegmentController* piece = CreatePiece(end - Vector2(hill.width, hill.deltaHeight));
    if (!piece) return;
    // Goes in at the front to keep the chain sorted by x, which BaseLevel, GetGroundHillPast and
    // the gap test in GetHighestGround rely on.
    ground.insert(ground.begin(), engine::Ref<GroundSegmentController>(piece));
    ++piecesCreated;

    piece->previous.Reset();
    piece->next = first;
    first->previous = piece;
    RailController* rail = piece->rail.Get();
    // A reused rail may still hold links from its earlier place, and no left neighbour exists to
    // replace them.
    if (rail) rail->Unlink();
    piece->GenerateHill(hill, edgeOffset);
    if (RailController* firstRail = first->rail.Get(); rail && firstRail)
        RailController::Link(*rail, *firstRail);
    onSegmentAdded.Raise(piece);
}

void GroundGeneratorController::ClipFirstPart() {
    if (ground.empty()) return;
    GroundSegmentController* first = ground.front().Get();
    // The entry goes even if its piece no longer exists, so a dead reference does not stay at the
    // front.
    ground.erase(ground.begin());
    if (!first) return;
    // Nothing may walk from the chain onto a piece that left it (and may come back elsewhere).
    if (GroundSegmentController* second = first->next.Get(); second && second->previous.Get() == first)
        second->previous.Reset();
    first->next.Reset();
    first->previous.Reset();
    if (RailController* rail = first->rail.Get()) rail->Unlink();
    // Comes last, since the steps above still read the piece's neighbours and rail.
    first->Remove();
}

void GroundGeneratorController::BuildStripsThatShow() {
    for (const auto& ref : ground)
        if (GroundSegmentController* piece = ref.Get())
            if (GroundMeshesController* meshes = piece->sprite.Get()) meshes->BuildStripsThatShow();
}

// Follows the straight baseline from a piece's start to its end, not the hill's outline. For a
// piece at (100, 20) with width 40 and deltaHeight -10, x = 110 lies a quarter along and gives
// 17.5. An x that no piece covers gives groundStart.y.
float GroundGeneratorController::GetGroundLevel(float x) const {
    for (const auto& ref : ground) {
        const GroundSegmentController* piece = ref.Get();
        if (!piece) continue;
        const Vector2 s = piece->start();
        if (s.x <= x && x < s.x + piece->width)
            return s.y + std::clamp((x - s.x) / piece->width, 0.0f, 1.0f) * piece->deltaHeight;
    }
    return groundStart.y;
}

GroundSegmentController* GroundGeneratorController::GetGroundSegment(float x) const {
    for (const auto& ref : ground) {
        GroundSegmentController* piece = ref.Get();
        if (!piece) continue;
        const float sx = piece->start().x;
        // The right end is left out, so an x on a seam belongs to the piece that starts there.
        if (sx <= x && x < sx + piece->width) return piece;
    }
    return nullptr;
}

// Finds the first piece whose start plus widthLeft is at or beyond x. For a piece at 100 with
// widthLeft 15, x = 110 returns it, while x = 120 moves on to the next.
GroundSegmentController* GroundGeneratorController::GetGroundHillPast(float x) const {
    for (const auto& ref : ground)
        if (GroundSegmentController* piece = ref.Get(); piece && piece->start().x + piece->widthLeft >= x)
            return piece;
    return nullptr;
}

// Gives the height of the outline itself, unlike GetGroundLevel. `height` is written only on
// success, so callers must check the result.
bool GroundGeneratorController::GetGroundHeight(float x, float& height) const {
    const GroundSegmentController* piece = GetGroundSegment(x);
    if (!piece) return false;
    const int index = piece->GetGroundIndex(x);
    if (index < 0) return false;
    height = piece->GetGroundHeight(x, index);
    return true;
}

// Needs from <= to and unbroken ground between them; `height` stays untouched on failure.
bool GroundGeneratorController::GetHighestGround(float from, float to, float& height) const {
    float top = 0.0f;
    // The ends are measured by themselves because they usually fall between two outline points,
    // which the loop below would miss.
    if (!GetGroundHeight(from, top)) return false;
    float end = 0.0f;
    if (!GetGroundHeight(to, end)) return false;
    top = std::max(top, end);
    // The outline is a polyline: between the two ends only its points can stand higher.
    float covered = from;
    for (const auto& ref : ground) {
        const GroundSegmentController* piece = ref.Get();
        if (!piece) continue;
        const Vector2 s = piece->start();
        if (s.x + piece->width < from || s.x > to) continue;
        if (s.x > covered + 1e-3f) return false;  // a gap in the chain (seams differ by rounding)
        // Tracks how far the ground reaches without a break: if it reaches 30 and the next piece
        // starts at 35, the test above reports a gap.
        covered = std::max(covered, s.x + piece->width);
        for (const Vector2& point : piece->curve)
            if (s.x + point.x >= from && s.x + point.x <= to) top = std::max(top, s.y + point.y);
    }
    height = top;
    return true;
}

// Counts the pieces waiting for reuse: 12 in the pool with 9 active gives 3. A missing template,
// source or pool instance counts as 0.
int GroundGeneratorController::pooledPieces() const {
    if (!groundTemplate) return 0;
    WispModules::ObjectPooling::IPoolObject* source = PoolObjectExtensionMethods::SourceOf(*groundTemplate);
    WispModules::ObjectPooling::ObjectPool* pool = source ? source->objectPool() : nullptr;
    if (!pool || !pool->instanceExists()) return 0;
    const WispModules::ObjectPooling::ObjectPoolBehaviour* behaviour = pool->instance();
    return behaviour->count() - behaviour->activeAmount();
}
