#include "modules/objectpooling/PoolObjectExtensionMethods.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "modules/objectpooling/ObjectPool.h"
#include "modules/objectpooling/ObjectPoolBehaviour.h"

#include <unordered_map>

namespace WispModules::ObjectPooling::PoolObjectExtensionMethods {

namespace {

std::vector<IPoolAttachment*> Attachments(engine::GameObject& object, bool includeInactive) {
    std::vector<IPoolAttachment*> found;
    object.GetComponentsInChildren<IPoolAttachment>(found, includeInactive);
    return found;
}

IPoolObject* PoolObjectOn(engine::GameObject& object) {
    for (auto& c : object.components())
        if (auto* found = dynamic_cast<IPoolObject*>(c.get())) return found;
    return nullptr;
}

}  // namespace

IPoolObject* CreateObject(IPoolObject& original, const engine::Vector3& position,
                          const engine::Quaternion& rotation, const engine::Vector3& scale,
                          engine::Transform* parent, bool instant) {
    engine::GameObject& source = original.poolGameObject();
    ObjectPool* asset = original.objectPool();
    if (!asset) {
        engine::Log::Warning("Warning! PoolBehaviour {} does not have a pool asset referenced.",
                             source.name());
        return nullptr;
    }
    ObjectPoolBehaviour* pool = asset->instance();
    if (!pool) return nullptr;
    IPoolObject* obj = pool->PullObject(&original);
    if (!obj) return nullptr;

    engine::Transform& t = obj->poolTransform();
    if (parent) {
        // The whole local pose is set just below: nothing of the old world pose need stay.
        t.SetParent(parent, false);
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
    } else {
        t.SetPositionAndRotation(position, rotation);
    }
    t.SetLocalScale(scale * original.poolTransform().localScale());

    engine::GameObject& made = obj->poolGameObject();
    made.SetLayer(source.layer());
    const engine::Transform& from = source.transform();
    for (int i = 0; i < t.childCount() && i < from.childCount(); ++i) {
        engine::Transform& child = *t.GetChild(i);
        const engine::Transform& pattern = *from.GetChild(i);
        child.gameObject().SetLayer(pattern.gameObject().layer());
        child.SetLocalPose(pattern.localPosition(), pattern.localRotation(), pattern.localScale());
    }

    obj->Copy(original);
    obj->OnCreated(instant);

    // Most pooled objects carry no attachments, and a look through an object's components for
    // them is most of the cost of a hand-out: the copy's own are looked up only when its source
    // has some.
    const std::vector<IPoolAttachment*>& sourceAttachments = original.SourceAttachments();
    if (sourceAttachments.empty()) return obj;
    const std::vector<IPoolAttachment*> ownAttachments = Attachments(made, false);
    for (std::size_t i = 0; i < sourceAttachments.size() && i < ownAttachments.size(); ++i) {
        ownAttachments[i]->Copy(*sourceAttachments[i]);
        ownAttachments[i]->ObjectCreated(*obj);
    }
    return obj;
}

IPoolObject* SourceOf(const engine::Prefab& source) {
    static std::unordered_map<const engine::Prefab*, engine::Ref<engine::GameObject>> patterns;
    static engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::GameObject>& pattern = patterns[&source];
    if (!pattern) {
        if (!holder) {
            // Inactive, so patterns are never awake: they only lend their looks and settings.
            engine::GameObject* made =
                engine::GameObject::Create("PoolSources", &ObjectPoolBehaviour::poolContainer().transform());
            made->SetActive(false);
            holder = made;
        }
        pattern = engine::Instantiate(source, &holder->transform());
    }
    IPoolObject* found = pattern ? PoolObjectOn(*pattern) : nullptr;
    if (pattern && !found)
        engine::Log::Warning("Template {} carries no pool object to pool copies of", source.name());
    return found;
}

}  // namespace WispModules::ObjectPooling::PoolObjectExtensionMethods
