#pragma once
// The base of the game's pooled objects: an entity core that appears when handed out and
// goes back to its pool (instead of merely switching off) once it has disappeared.

#include "engine/core/Ref.h"
#include "modules/entities/EntityCore.h"
#include "modules/objectpooling/PoolInterfaces.h"

namespace WispModules::ObjectPooling {

class ObjectPoolBehaviour;

class PoolObject : public Entities::EntityCore, public IPoolObject {
public:
    /// The pool asset this object and every source variant of it belong to.
    ObjectPool* pool = nullptr;
    /// The pool that made it; set when it is handed out.
    engine::Ref<ObjectPoolBehaviour> poolBehaviour;

    engine::GameObject& poolGameObject() override { return gameObject(); }
    engine::Transform& poolTransform() override { return transform(); }
    ObjectPool* objectPool() const override { return pool; }
    /// Nothing by default: kinds take over their variant settings here.
    void Copy(IPoolObject&) override {}
    void OnCreated(bool instant) override;
    void Remove() override { StartDisappearing(); }
    const std::vector<IPoolAttachment*>& SourceAttachments() override;

    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

protected:
    bool HideOnSetup() override { return false; }
    void DeactivateEntity() override;

private:
    std::vector<IPoolAttachment*> sourceAttachments_;
    bool sourceAttachmentsFound_ = false;
};

}  // namespace WispModules::ObjectPooling
