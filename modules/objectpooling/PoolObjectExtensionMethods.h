#pragma once
// Handing out pooled copies of a source object. The source (`original`) is a template
// variant that refers to a pool asset; the copy comes from that pool and is made to look like
// the source. Every form may return nullptr: callers must accept none.

#include "engine/assets/Prefab.h"
#include "engine/math/Types.h"
#include "modules/objectpooling/PoolInterfaces.h"

namespace WispModules::ObjectPooling::PoolObjectExtensionMethods {

/// Without a parent, position and rotation are world values; with one, local values.
IPoolObject* CreateObject(IPoolObject& original, const engine::Vector3& position,
                          const engine::Quaternion& rotation, const engine::Vector3& scale,
                          engine::Transform* parent, bool instant);

/// The source object of an authored template: one inactive copy per template, kept under
/// "ObjectPools" as a pattern. nullptr (logged) when its root carries no pool object.
IPoolObject* SourceOf(const engine::Prefab& source);

template <class T>
T* Create(T& original, const engine::Vector3& position, const engine::Quaternion& rotation,
          const engine::Vector3& scale, engine::Transform* parent, bool instant) {
    return dynamic_cast<T*>(CreateObject(original, position, rotation, scale, parent, instant));
}
template <class T>
T* Create(T& original, const engine::Vector3& position, const engine::Quaternion& rotation,
          const engine::Vector3& scale, bool instant) {
    return Create(original, position, rotation, scale, nullptr, instant);
}
template <class T>
T* Create(T& original, const engine::Vector3& position, const engine::Quaternion& rotation,
          engine::Transform* parent, bool instant) {
    return Create(original, position, rotation, engine::Vector3(1.0f), parent, instant);
}
template <class T>
T* Create(T& original, const engine::Vector3& position, const engine::Quaternion& rotation, bool instant) {
    return Create(original, position, rotation, engine::Vector3(1.0f), nullptr, instant);
}
template <class T>
T* Create(T& original, const engine::Vector3& position, engine::Transform* parent, bool instant) {
    return Create(original, position, engine::QuaternionIdentity(), engine::Vector3(1.0f), parent, instant);
}
template <class T>
T* Create(T& original, const engine::Vector3& position, bool instant) {
    return Create(original, position, engine::QuaternionIdentity(), engine::Vector3(1.0f), nullptr, instant);
}
template <class T>
T* Create(T& original, engine::Transform* parent, bool instant) {
    return Create(original, engine::Vector3(0.0f), engine::QuaternionIdentity(), engine::Vector3(1.0f),
                  parent, instant);
}
template <class T>
T* Create(T& original, bool instant) {
    return Create(original, engine::Vector3(0.0f), engine::QuaternionIdentity(), engine::Vector3(1.0f),
                  nullptr, instant);
}

}  // namespace WispModules::ObjectPooling::PoolObjectExtensionMethods
