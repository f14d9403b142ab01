#include "modules/objectpooling/PoolAttachments.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "modules/utilitypresentation/ParticleSystemExtensionMethods.h"

namespace WispModules::ObjectPooling {

void PoolAttachmentLifetime::Copy(IPoolAttachment& source) {
    if (auto* other = dynamic_cast<PoolAttachmentLifetime*>(&source)) lifeTime.Copy(other->lifeTime);
}

void PoolAttachmentLifetime::ObjectCreated(IPoolObject& poolObj) {
    lifeTime.Run([target = &poolObj] { target->Remove(); });
}

void PoolAttachmentLifetime::Reflect(engine::Reflector& r) {
    r.Field("lifeTime", lifeTime);
}

void PoolAttachmentLifetime::Update() {
    lifeTime.Update(engine::Time::deltaTime());
}

void PoolAttachmentParticles::Awake() {
    particles = gameObject().GetComponent<engine::ParticleSystem>();
}

void PoolAttachmentParticles::Copy(IPoolAttachment& source) {
    auto* other = dynamic_cast<PoolAttachmentParticles*>(&source);
    if (!other) return;
    std::vector<engine::ParticleSystem*> from;
    std::vector<engine::ParticleSystem*> to;
    other->gameObject().GetComponentsInChildren<engine::ParticleSystem>(from, true);
    gameObject().GetComponentsInChildren<engine::ParticleSystem>(to, true);
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        UtilityCollection::ParticleSystemExtensionMethods::Copy(*to[i], *from[i]);
}

void PoolAttachmentParticles::ObjectCreated(IPoolObject&) {
    if (engine::ParticleSystem* system = particles.Get()) system->Play();
}

}  // namespace WispModules::ObjectPooling

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectPooling::PoolAttachmentLifetime, "PoolAttachmentLifetime")
MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectPooling::PoolAttachmentParticles, "PoolAttachmentParticles")
