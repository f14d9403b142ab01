/*
 * Turns trigger contacts of riders into coating, sound and a particle effect. OnEnter and OnExit
 * pick out bodies that carry a CoatingController, remember them in coatingControllers and report
 * to the rider, which does the coating itself by reading this volume's rates and CoatSource.
 * Disabling the volume releases whoever is still inside, so a rider does not go on being coated by
 * a volume that is switched off.
 */
#include "game/player/CoatingVolume.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/CoatingController.h"
#include "game/player/CoatingEffectController.h"
#include "game/scenery/PhysicsTrigger.h"
#include "game/scenery/PooledParticleEffect.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"
#include "modules/soundcontrol/Sound.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(CoatingVolume)

namespace pool = WispModules::ObjectPooling::PoolObjectExtensionMethods;

void CoatingVolume::Reflect(engine::Reflector& r) {
    r.Field("trigger", trigger);
    r.Field("coatTemplate", coatTemplate);
    r.Field("coatingPerDistance", coatingPerDistance);
    r.Field("coatOnEntry", coatOnEntry);
    r.Field("coatOnExit", coatOnExit);
    r.Field("soundOnEntry", soundOnEntry);
    r.Field("soundOnExit", soundOnExit);
    r.Field("volumePerSpeed", volumePerSpeed);
    r.Field("pitchPerSpeed", pitchPerSpeed);
    r.Field("effectOnEntry", effectOnEntry);
}

void CoatingVolume::Awake() {
    // A trigger that is already assigned takes precedence; the search among the children only
    // fills a gap.
    if (!trigger) trigger = GetComponentInChildren<PhysicsTrigger>(true);
    if (PhysicsTrigger* t = trigger.Get()) {
        enter_ = t->onTriggerEnter.Listen(this, &CoatingVolume::OnEnter);
        exit_ = t->onTriggerExit.Listen(this, &CoatingVolume::OnExit);
    } else {
        engine::Log::Warning("CoatingVolume '{}': no PhysicsTrigger among its children; it coats nobody",
                             gameObject().name());
    }
}

CoatingEffectController* CoatingVolume::CoatSource() {
    CoatingEffectController* source =
        coatTemplate ? dynamic_cast<CoatingEffectController*>(pool::SourceOf(*coatTemplate)) : nullptr;
    // The rider asks for the source on both entry and exit, so the flag keeps a wrong template
    // from logging at each contact. Callers get nullptr and skip the coating.
    if (!source && !warnedNoCoat_) {
        warnedNoCoat_ = true;
        engine::Log::Warning("CoatingVolume '{}': its coatTemplate is not a CoatingEffectController template",
                             gameObject().name());
    }
    return source;
}

void CoatingVolume::PlayAt(const WispModules::SoundControl::Sound* sound, float speed) const {
    if (!sound) return;
    // Volume grows in proportion to speed, pitch only with its root. At speed 16, with 0.05 volume
    // and 0.25 pitch per speed, the sound plays at volume 0.8 and pitch 1; at speed 64 the volume
    // factor is four times as high but the pitch only doubles.
    sound->Play(transform().position(), speed * volumePerSpeed, std::sqrt(speed) * pitchPerSpeed);
}

void CoatingVolume::OnEnter(engine::Rigidbody2D* body) {
    CoatingController* rider = body ? body->GetComponent<CoatingController>() : nullptr;
    // Bodies without a CoatingController cause no sound, effect or coat.
    if (!rider) return;
    const float speed = rider->Speed();
    PlayAt(soundOnEntry, speed);
    if (effectOnEntry)
        if (auto* source = dynamic_cast<PooledParticleEffect*>(pool::SourceOf(*effectOnEntry)))
            pool::Create(*source, body->transform().position(), false);
    coatingControllers.emplace_back(rider);
    rider->EnterVolume(*this);
}

void CoatingVolume::OnExit(engine::Rigidbody2D* body) {
    CoatingController* rider = body ? body->GetComponent<CoatingController>() : nullptr;
    auto inside = std::find_if(coatingControllers.begin(), coatingControllers.end(),
                               [rider](const auto& entry) { return rider && entry.Get() == rider; });
    // The search matches nothing for a null rider, so past this point the rider is valid. It also
    // stops an exit that arrives after OnDisable has already let the rider go.
    if (inside == coatingControllers.end()) return;
    // A trigger switched off with this volume lets its riders go first: they leave quietly.
    if (isActiveAndEnabled()) PlayAt(soundOnExit, rider->Speed());
    rider->LeaveVolume(*this);
    std::erase_if(coatingControllers, [rider](const auto& entry) { return entry.Get() == rider; });
}

void CoatingVolume::OnDisable() {
    // Riders inside leave without a sound; the last volume of a kind still adds its exit coat.
    std::vector<engine::Ref<CoatingController>> inside;
    // The list is emptied before any rider is told, so an exit reported afterwards finds no entry
    // and LeaveVolume is not called a second time. It also keeps the loop on a list that OnExit
    // cannot change.
    inside.swap(coatingControllers);
    for (const auto& rider : inside)
        if (CoatingController* c = rider.Get()) c->LeaveVolume(*this);
}
