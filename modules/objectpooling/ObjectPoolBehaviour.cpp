#include "modules/objectpooling/ObjectPoolBehaviour.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace WispModules::ObjectPooling {

namespace {
std::vector<IPoolAttachment*> AttachmentsOf(engine::GameObject& object) {
    std::vector<IPoolAttachment*> found;
    object.GetComponentsInChildren<IPoolAttachment>(found, true);
    return found;
}
}  // namespace

void ObjectPool::Reflect(engine::Reflector& r) {
    r.Field("poolTemplate", _poolTemplate);
    r.Field("limitType", _limitType);
    // Read wide, so a size past int is seen and clamped, not wrapped into some other number.
    std::int64_t size = _maxPoolSize;
    r.Field("maxPoolSize", size);
    if (size > kMaxPoolSizeLimit) {
        engine::Log::Warning("Pool {}: maxPoolSize {} is more than a pool can hold; using {}", name(), size,
                             kMaxPoolSizeLimit);
        size = kMaxPoolSizeLimit;
    }
    _maxPoolSize = static_cast<int>(std::max<std::int64_t>(size, -1));
    r.Field("overFlowTime", _overFlowTime);
    // An endless or negative trim delay would keep a grown pool (or its timer) from ever settling.
    if (!std::isfinite(_overFlowTime) || _overFlowTime < 0.0f || _overFlowTime > kMaxOverFlowTime) {
        const float usable = std::isfinite(_overFlowTime) && _overFlowTime > 0.0f ? kMaxOverFlowTime : 5.0f;
        engine::Log::Warning("Pool {}: overFlowTime {} is not a usable number of seconds; using {}", name(),
                             _overFlowTime, usable);
        _overFlowTime = usable;
    }
    r.Field("reuseActiveObjects", _reuseActiveObjects);
}

void ObjectPoolBehaviour::Reflect(engine::Reflector& r) {
    r.Field("asset", _asset);
    r.Field("inScene", inScene);
}

engine::GameObject& ObjectPoolBehaviour::poolContainer() {
    static engine::Ref<engine::GameObject> container;
    if (!container) {
        engine::GameObject* made = engine::GameObject::Create("ObjectPools");
        made->DontDestroyOnLoad();
        container = made;
    }
    return *container;
}

void ObjectPoolBehaviour::Setup() {
    if (inScene || transform().parent()) return;
    transform().SetParent(&poolContainer().transform());
}

IPoolObject* ObjectPoolBehaviour::operator[](int index) const {
    return index >= 0 && index < count() ? _pool[static_cast<std::size_t>(index)].Get() : nullptr;
}

int ObjectPoolBehaviour::IndexOf(const IPoolObject* poolObj) const {
    for (std::size_t i = 0; i < _pool.size(); ++i)
        if (poolObj && _pool[i].Get() == poolObj) return static_cast<int>(i);
    return -1;
}

IPoolObject* ObjectPoolBehaviour::PullObject(IPoolObject* original) {
    if (!original) {
        engine::Log::Warning(
            "Warning! Cannot create pool object without original. Use PoolBehaviour.Create(); instead!");
        return nullptr;
    }
    IPoolObject* obj = FirstWaiting(firstWaiting_);
    // Something switched off an object of the pool behind its back: look from the front.
    if (!obj && firstWaiting_ > 0) obj = FirstWaiting(0);
    if (!obj) obj = NewObject();
    const ObjectPool* settings = asset();
    bool reused = false;
    if (!obj) {
        if (!settings || !settings->reuseActiveObjects()) return nullptr;
        for (auto it = _pool.rbegin(); it != _pool.rend() && !obj; ++it) obj = it->Get();
        if (!obj) return nullptr;
        reused = obj->poolGameObject().activeSelf();
    }
    // An active object handed out again is still the one object out in the game.
    if (!reused) ++activeAmount_;
    overFlowCount_ = std::max(overFlowCount_, activeAmount_);

    engine::GameObject& object = obj->poolGameObject();
    object.SetActive(true);
    object.SetName(original->poolGameObject().name());
    obj->poolTransform().SetLocalScale(original->poolTransform().localScale());
    obj->poolTransform().SetParent(&transform());

    if (settings && settings->reuseActiveObjects() && _pool.size() > 1) {
        // Most recently pulled first, so the least recently pulled is the last.
        const int index = IndexOf(obj);
        if (index > 0) std::rotate(_pool.begin(), _pool.begin() + index, _pool.begin() + index + 1);
        firstWaiting_ = 0;
    }
    return obj;
}

IPoolObject* ObjectPoolBehaviour::FirstWaiting(std::size_t from) {
    for (std::size_t i = std::min(from, _pool.size()); i < _pool.size();) {
        IPoolObject* candidate = _pool[i].Get();
        if (!candidate) {
            _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(i));  // destroyed by someone else
            continue;
        }
        if (!candidate->poolGameObject().activeSelf()) {
            // Handed out now: everything before it is out in the game too.
            firstWaiting_ = i + 1;
            return candidate;
        }
        ++i;
    }
    firstWaiting_ = _pool.size();
    return nullptr;
}

IPoolObject* ObjectPoolBehaviour::NewObject() {
    ObjectPool* settings = asset();
    engine::Prefab* poolTemplate = settings ? settings->poolTemplate() : nullptr;
    const std::string poolName = settings ? settings->name() : gameObject().name();
    if (!poolTemplate) {
        engine::Log::Warning("Warning! Pool {} has no template object set and cannot create objects.",
                             poolName);
        return nullptr;
    }
    const int max = settings->maxPoolSize();
    if (max > 0 && count() >= max && settings->limitType() == PoolLimitType::hardLimit) return nullptr;

    engine::GameObject* copy = engine::Instantiate(*poolTemplate);
    IPoolObject* made = nullptr;
    if (copy) {
        for (auto& c : copy->components())
            if ((made = dynamic_cast<IPoolObject*>(c.get()))) {
                _pool.push_back({c.get(), made});
                break;
            }
    }
    if (!made) {
        engine::Log::Warning(
            "Warning! The template object of pool {} is not a pool object, it cannot create objects.",
            poolName);
        if (copy) {
            copy->SetActive(false);
            engine::Destroy(copy);
        }
        return nullptr;
    }
    copy->transform().SetPositionAndRotation(engine::Vector3(0.0f), engine::QuaternionIdentity());
    if (count() > max) {
        overFlowTimer_ = settings->overFlowTime();
        overFlowCount_ = count();
    }
    return made;
}

void ObjectPoolBehaviour::ReturnToPool(IPoolObject* poolObj) {
    const int index = IndexOf(poolObj);
    if (!poolObj || index < 0 || destroyRequested() || gameObject().destroyRequested()) return;
    engine::GameObject& object = poolObj->poolGameObject();
    if (!object.activeSelf()) return;
    firstWaiting_ = std::min(firstWaiting_, static_cast<std::size_t>(index));
    object.SetActive(false);
    poolObj->poolTransform().SetParent(&transform());
    for (IPoolAttachment* attachment : AttachmentsOf(object)) attachment->ObjectReturned(*poolObj);
    --activeAmount_;
}

void ObjectPoolBehaviour::ObjectDestroyed(IPoolObject* poolObj) {
    const int index = IndexOf(poolObj);
    if (index < 0) return;
    // Only an object out in the game counts among the active ones.
    if (poolObj->poolGameObject().activeSelf()) --activeAmount_;
    _pool.erase(_pool.begin() + index);
    firstWaiting_ = std::min(firstWaiting_, static_cast<std::size_t>(index));
}

void ObjectPoolBehaviour::Update() {
    const ObjectPool* settings = asset();
    if (!settings || settings->limitType() != PoolLimitType::softLimit || overFlowTimer_ <= 0.0f) return;
    overFlowTimer_ -= engine::Time::deltaTime();
    if (overFlowTimer_ <= 0.0f) TrimStep();
}

void ObjectPoolBehaviour::TrimStep() {
    const ObjectPool& settings = *asset();
    int surplus = count() - overFlowCount_;
    for (auto it = _pool.begin(); it != _pool.end() && surplus > 0;) {
        IPoolObject* candidate = it->Get();
        if (candidate && candidate->poolGameObject().activeSelf()) {
            ++it;
            continue;
        }
        firstWaiting_ = std::min(firstWaiting_, static_cast<std::size_t>(it - _pool.begin()));
        it = _pool.erase(it);  // out of the list first, so its destruction is not counted again
        if (candidate) {
            engine::Destroy(&candidate->poolGameObject());
            --surplus;
        }
    }
    overFlowCount_ = std::max(settings.maxPoolSize(), activeAmount_);
    if (count() > settings.maxPoolSize()) overFlowTimer_ = settings.overFlowTime();
}

void ObjectPoolBehaviour::OnDestroy() {
    AssetInstanceBehaviour::OnDestroy();
    // Objects handed out to other parents go with their pool too.
    std::vector<Entry> pool;
    pool.swap(_pool);
    for (Entry& entry : pool)
        if (IPoolObject* obj = entry.Get()) engine::Destroy(&obj->poolGameObject());
}

}  // namespace WispModules::ObjectPooling

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectPooling::ObjectPoolBehaviour, "ObjectPoolBehaviour")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectPooling::ObjectPool, "ObjectPool")
