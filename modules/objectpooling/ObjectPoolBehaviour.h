#pragma once
// Runs one pool: keeps every object it made (active or waiting) and hands them out again
// before making new ones. Pools made on demand live under "ObjectPools", which survives
// scene loads.

#include "engine/core/Ref.h"
#include "modules/assetinstance/AssetInstance.h"
#include "modules/objectpooling/ObjectPool.h"
#include "modules/objectpooling/PoolInterfaces.h"

#include <vector>

namespace WispModules::ObjectPooling {

class ObjectPoolBehaviour final
    : public AssetInstance::AssetInstanceBehaviour<ObjectPoolBehaviour, ObjectPool> {
public:
    /// Placed in a scene by its author: it stays where it is.
    bool inScene = false;

    int activeAmount() const { return activeAmount_; }
    /// Every object this pool made that still exists, from the front of the list.
    int count() const { return static_cast<int>(_pool.size()); }
    IPoolObject* operator[](int index) const;
    float overFlowTimer() const { return overFlowTimer_; }
    int overFlowCount() const { return overFlowCount_; }

    /// The root "ObjectPools", made on first need.
    static engine::GameObject& poolContainer();

    /// A waiting object, a new one, or (when allowed) the least recently pulled active one,
    /// made active under the pool and named and scaled like `original`; nullptr when none can
    /// be had.
    IPoolObject* PullObject(IPoolObject* original);
    template <class T>
    T* Pull(IPoolObject* original) {
        return dynamic_cast<T*>(PullObject(original));
    }
    /// Takes an active object of this pool back; anything else is ignored.
    void ReturnToPool(IPoolObject* poolObj);
    /// Forgets an object that is being destroyed.
    void ObjectDestroyed(IPoolObject* poolObj);

    void Setup() override;
    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        engine::Ref<engine::Component> component;
        IPoolObject* object = nullptr;
        IPoolObject* Get() const { return component ? object : nullptr; }
    };
    IPoolObject* NewObject();
    /// The first waiting object at or after `from`; forgets destroyed entries on the way.
    IPoolObject* FirstWaiting(std::size_t from);
    int IndexOf(const IPoolObject* poolObj) const;
    void TrimStep();

    std::vector<Entry> _pool;
    // Every object before this index was out in the game when last looked at, so a hand-out
    // looks from here (a full pool is mostly out, and walking it was most of a hand-out).
    std::size_t firstWaiting_ = 0;
    int activeAmount_ = 0;
    float overFlowTimer_ = 0.0f;
    int overFlowCount_ = 0;
};

}  // namespace WispModules::ObjectPooling
