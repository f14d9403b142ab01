#pragma once
// Lookups on objects and components, layers, and the time step an object ticks with.
// "Cached" lookups fill a field the caller owns once and return it from then on.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "modules/utilitycollection/Enums.h"
#include "modules/utilitycollection/WispUtility.h"

#include <vector>

namespace WispModules::UtilityCollection::ObjectExtensionMethods {

/// `object` exists and is a T (or derives from one); a destroyed object counts as absent.
template <class T, class U>
bool IsOfType(const engine::Ref<U>& object) {
    return dynamic_cast<const T*>(object.Get()) != nullptr;
}

/// True for objects laid out on the interface canvas (they carry a "RectTransform").
bool IsInterfaceRect(const engine::GameObject& object);
/// Interface objects tick with the interface delta time, all others with the scaled one.
TimeType GetTimeType(const engine::Component& behaviour);
inline float GetDeltaTime(TimeType type) {
    return WispUtility::GetDeltaTime(type);
}

inline bool IsInLayerMask(const engine::GameObject& object, int mask) {
    return (mask & (1 << (object.layer() & 31))) != 0;
}
/// `object` (and with includeChildren every descendant) takes `other`'s layer.
void CopyLayer(engine::GameObject& object, const engine::GameObject& other, bool includeChildren);

/// The component on the object itself.
template <class T>
T* GetComponentCached(const engine::GameObject& object, engine::Ref<T>& field) {
    if (!field) field = object.GetComponent<T>();
    return field.Get();
}
template <class T>
T* GetComponentCached(const engine::Component& component, engine::Ref<T>& field) {
    return GetComponentCached(component.gameObject(), field);
}

/// The object itself or any descendant, inactive ones included.
template <class T>
T* GetComponentInChildrenCached(const engine::GameObject& object, engine::Ref<T>& field) {
    if (!field) field = object.GetComponentInChildren<T>(true);
    return field.Get();
}
template <class T>
T* GetComponentInChildrenCached(const engine::Component& component, engine::Ref<T>& field) {
    return GetComponentInChildrenCached(component.gameObject(), field);
}

/// Every such component, inactive ones included, collected once while the list is empty.
template <class T>
std::vector<engine::Ref<T>>& GetComponentsInChildrenCached(const engine::GameObject& object,
                                                           std::vector<engine::Ref<T>>& field) {
    if (field.empty()) {
        std::vector<T*> found;
        object.GetComponentsInChildren<T>(found, true);
        field.assign(found.begin(), found.end());
    }
    return field;
}

/// The first T on the object or its ancestors, walking upward, inactive objects included.
template <class T>
T* GetComponentInParentInactive(const engine::GameObject& object) {
    return object.GetComponentInParent<T>(true);
}
template <class T>
T* GetComponentInParentCached(const engine::GameObject& object, engine::Ref<T>& field) {
    if (!field) field = GetComponentInParentInactive<T>(object);
    return field.Get();
}

/// A T in the object's scene: the first root (in scene order) that carries one, else the first
/// found under each root's direct children in order (active descendants only).
template <class T>
T* GetComponentInSceneCached(const engine::GameObject& object, engine::Ref<T>& field) {
    if (field) return field.Get();
    engine::Scene* scene = object.scene();
    if (!scene) return nullptr;
    for (auto& root : scene->rootObjects()) {
        if (T* found = root->GetComponent<T>()) {
            field = found;
            return found;
        }
    }
    for (auto& root : scene->rootObjects()) {
        for (auto& child : root->children()) {
            if (T* found = child->GetComponentInChildren<T>(false)) {
                field = found;
                return found;
            }
        }
    }
    return nullptr;
}

/// `field` when set; else looked up on the object (or, with searchChildren, the object and its
/// descendants, inactive included); else, with create, a new one added to the object.
template <class T>
T* ConfirmComponent(engine::GameObject& object, engine::Ref<T>& field, bool create, bool searchChildren) {
    if (!field) field = searchChildren ? object.GetComponentInChildren<T>(true) : object.GetComponent<T>();
    if (!field && create) field = object.AddComponent<T>();
    return field.Get();
}

}  // namespace WispModules::UtilityCollection::ObjectExtensionMethods
