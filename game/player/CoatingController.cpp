/*
 * Keeps the account of which coating volumes a rider is in and which coats it wears, both keyed by
 * the source object of the coat's kind. Volumes report through EnterVolume and LeaveVolume,
 * FixedUpdate grows the coats of the kinds entered, and every gain passes through AddCoating,
 * which fetches a coat from the pool when needed. A coat that has drained away takes itself out
 * through RemoveCoating. World recenters are passed on to the coats in two stages, before and
 * after the shift.
 */
#include "game/player/CoatingController.h"

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeReset.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/player/CoatingEffectController.h"
#include "game/player/CoatingVolume.h"
#include "game/world/WorldObject.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(CoatingController)

int CoatingController::coatsStarted = 0;
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("coats started", &CoatingController::ResetCount)

namespace pool = WispModules::ObjectPooling::PoolObjectExtensionMethods;

void CoatingController::Reflect(engine::Reflector& r) {
    r.Field("size", size);
}

void CoatingController::Awake() {
    worldObject = GetComponent<WorldObject>();
    if (WorldObject* world = worldObject.Get()) {
        preShift_ = world->onPreWorldRecenter.Listen(this, &CoatingController::OnPreRecenter);
        postShift_ = world->onPostWorldRecenter.Listen(this, &CoatingController::OnPostRecenter);
    }
    body = GetComponent<engine::Rigidbody2D>();
    enteredVolumes.clear();
    coats.clear();
}

float CoatingController::Speed() const {
    const engine::Rigidbody2D* b = body.Get();
    if (!b) return 0.0f;
    const engine::Vector2 v = b->velocity();
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float CoatingController::CoatAmount(const CoatingEffectController& coatTemplate) const {
    // The cast only serves to match the map's key type; the template is not modified.
    auto found = coats.find(const_cast<CoatingEffectController*>(&coatTemplate));
    const CoatingEffectController* coat = found == coats.end() ? nullptr : found->second.Get();
    return coat ? coat->amount : 0.0f;
}

void CoatingController::AddCoating(CoatingEffectController& coatTemplate, float coatAmount) {
    CoatingEffectController* coat = nullptr;
    if (auto found = coats.find(&coatTemplate); found != coats.end()) coat = found->second.Get();
    // This covers both a kind without an entry and an entry whose coat no longer exists; the new
    // coat then overwrites the old reference.
    if (!coat) {
        coat = pool::Create(coatTemplate, engine::Vector3(0.0f), &transform(), false);
        if (!coat) return;  // the pool is full: this coat is missed, the ride goes on
        coat->SetController(coatTemplate, *this);
        coats[&coatTemplate] = coat;
        ++coatsStarted;
    }
    // The speed factor turns a rate per distance into a gain per step. At speed 10, a rate of 0.5
    // and a step of 0.02 s, FixedUpdate passes 0.01 and the coat gains 0.1, which is 0.5 for each
    // of the 0.2 units ridden. A rider at rest gains nothing, not even on entry or exit.
    coat->AddCoating(Speed() * coatAmount);
}

void CoatingController::RemoveCoating(CoatingEffectController& instance) {
    // The instance is compared as well as the key, so a coat that has been replaced cannot remove
    // its successor.
    if (auto found = coats.find(instance.coatTemplate);
        found != coats.end() && found->second.Get() == &instance)
        coats.erase(found);
}

void CoatingController::EnterVolume(CoatingVolume& volume) {
    CoatingEffectController* kind = volume.CoatSource();
    if (!kind) return;
    auto [entry, added] = enteredVolumes.try_emplace(kind);
    // Only the first volume of a kind adds its entry coat.
    if (added) AddCoating(*kind, volume.coatOnEntry);
    entry->second.emplace_back(&volume);
}

// With two overlapping volumes of one kind, leaving the first only shortens the list; leaving the
// second empties it, erases the kind and adds that volume's exit coat. A kind that is not entered
// is ignored, so a repeated leave adds no second exit coat.
void CoatingController::LeaveVolume(CoatingVolume& volume) {
    CoatingEffectController* kind = volume.CoatSource();
    auto entry = kind ? enteredVolumes.find(kind) : enteredVolumes.end();
    if (entry == enteredVolumes.end()) return;
    auto& list = entry->second;
    if (auto it = std::find_if(list.begin(), list.end(), [&](const auto& v) { return v.Get() == &volume; });
        it != list.end())
        list.erase(it);
    std::erase_if(list, [](const auto& v) { return !v; });  // a volume destroyed while inside
    if (!list.empty()) return;
    enteredVolumes.erase(entry);
    AddCoating(*kind, volume.coatOnExit);
}

void CoatingController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    // Copied: making a coat may not change the volumes, but a kind can be left meanwhile.
    const auto entered = enteredVolumes;
    for (const auto& [kind, volumes] : entered) {
        float rate = 0.0f;
        for (const auto& volume : volumes)
            if (const CoatingVolume* v = volume.Get()) rate = std::max(rate, v->coatingPerDistance);
        // The largest rate of the volumes of a kind counts, never their sum.
        if (rate > 0.0f) AddCoating(*kind, rate * dt);
    }
}

void CoatingController::OnPreRecenter(engine::Vector2 move) {
    // PreWorldShift must not add or remove coats, because that would change the map during this
    // loop.
    for (auto& [kind, coat] : coats)
        if (CoatingEffectController* c = coat.Get()) c->PreWorldShift(move);
}

void CoatingController::OnPostRecenter() {
    for (auto& [kind, coat] : coats)
        if (CoatingEffectController* c = coat.Get()) c->PostWorldShift();
}
