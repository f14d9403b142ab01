#pragma once
// The two attachments that come with pooling: a lifetime after which the object removes
// itself, and particles that start playing when it is handed out.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/TimerValue.h"
#include "modules/objectpooling/PoolInterfaces.h"

namespace engine {
class ParticleSystem;
}

namespace WispModules::ObjectPooling {

class PoolAttachmentLifetime final : public engine::Component, public IPoolAttachment {
public:
    /// Game seconds from hand-out to Remove.
    DynamicVariables::TimerValue lifeTime;

    void Copy(IPoolAttachment& source) override;
    void ObjectCreated(IPoolObject& poolObj) override;
    void ObjectReturned(IPoolObject&) override { lifeTime.Stop(); }

    void Reflect(engine::Reflector& r) override;
    void Update() override;
};

class PoolAttachmentParticles final : public engine::Component, public IPoolAttachment {
public:
    /// The particle system on this object, taken at creation.
    engine::Ref<engine::ParticleSystem> particles;

    /// Each particle system under the source's object lends its settings to the one at the
    /// same index under this object, pairwise up to the shorter list.
    void Copy(IPoolAttachment& source) override;
    void ObjectCreated(IPoolObject&) override;
    void ObjectReturned(IPoolObject&) override {}

    void Awake() override;
};

}  // namespace WispModules::ObjectPooling
