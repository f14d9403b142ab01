#pragma once
// A pool asset: the template its pool instantiates and the rules of growth. Its instance is
// the one ObjectPoolBehaviour that runs the pool.

#include "engine/assets/Prefab.h"
#include "modules/assetinstance/AssetInstance.h"
#include "modules/objectpooling/PoolInterfaces.h"

#include <cstdint>

namespace WispModules::ObjectPooling {

class ObjectPoolBehaviour;

class ObjectPool final : public AssetInstance::AssetInstanceObject<ObjectPool, ObjectPoolBehaviour> {
public:
    /// Its root must carry an IPoolObject.
    engine::Prefab* poolTemplate() const { return _poolTemplate; }
    PoolLimitType limitType() const { return _limitType; }
    /// The hard limit, or the trim floor of a soft limit; 0 or less: no hard limit.
    int maxPoolSize() const { return _maxPoolSize; }
    /// Seconds between trim steps of a soft-limited pool.
    float overFlowTime() const { return _overFlowTime; }
    /// When no object can be had, take the least recently pulled active one.
    bool reuseActiveObjects() const { return _reuseActiveObjects; }

    /// Authored sizes above this are clamped (with a warning) where the asset is read.
    static constexpr std::int64_t kMaxPoolSizeLimit = 100000;
    /// Seconds; authored trim delays above this are clamped, non-finite or negative ones refused.
    static constexpr float kMaxOverFlowTime = 3600.0f;

    engine::Prefab* _poolTemplate = nullptr;
    PoolLimitType _limitType = PoolLimitType::noLimit;
    int _maxPoolSize = 100;
    float _overFlowTime = 5.0f;
    bool _reuseActiveObjects = false;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::ObjectPooling
