#pragma once
// An authored reference to whatever implements T: a shared data asset or a component in the
// same scene or template. Authored as {"contentObject": "data/..."} for an asset or
// {"contentComponent": "#id"} for the first component on that object that implements T.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/Reflector.h"

namespace WispModules::UtilityCollection {

template <class T>
class InterfaceReference {
public:
    /// Assets live for the whole run; a component reads as absent once destroyed.
    engine::DataAsset* asset = nullptr;
    engine::Ref<engine::Component> component;

    /// The referenced object as a T, or nullptr when there is none or it is not a T.
    T* content() const {
        if (asset) return dynamic_cast<T*>(asset);
        if (engine::Component* c = component.Get()) return dynamic_cast<T*>(c);
        return nullptr;
    }

    /// Points at `target`, which must be a data asset or a component (or nullptr).
    void Set(T* target) {
        asset = dynamic_cast<engine::DataAsset*>(target);
        component = asset ? nullptr : dynamic_cast<engine::Component*>(target);
    }

    bool empty() const { return !asset && !component; }
    friend bool operator==(const InterfaceReference& a, const InterfaceReference& b) {
        return a.asset == b.asset && a.component == b.component;
    }

    /// The members at the current level of the reflector (for embedding in another record).
    void ReflectMembers(engine::Reflector& r) {
        r.Field("contentObject", asset);
        if (r.EnterMember("contentComponent")) {
            engine::EngineObject* target = component.Get();
            r.ObjectRef(target, [](engine::GameObject& object) -> engine::EngineObject* {
                for (auto& c : object.components())
                    if (dynamic_cast<T*>(c.get())) return c.get();
                return nullptr;
            });
            component = dynamic_cast<engine::Component*>(target);
            r.LeaveMember();
        }
    }
    void Reflect(engine::Reflector& r) { ReflectMembers(r); }
};

}  // namespace WispModules::UtilityCollection
