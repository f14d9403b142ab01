#pragma once
// One component of type T per loaded scene, found by type. T derives from SceneSingleton<T>.
// A controller is set up exactly once: at its creation, or earlier at the first lookup that
// reaches it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "modules/singletons/ISingleton.h"
#include "modules/utilitycollection/TypeName.h"

#include <unordered_map>

namespace WispModules::Singletons {

template <class T>
class SceneSingleton : public engine::Component, public ISingleton {
public:
    /// The registered T of `scene`, or one found in it (inactive objects included) and set up
    /// now; nullptr (with a warning) when the scene has none.
    static T* GetInstance(engine::Scene* scene) {
        if (!scene) return Missing();
        if (T* registered = Registered(*scene)) return registered;
        for (auto& root : scene->rootObjects()) {
            if (T* found = root->template GetComponentInChildren<T>(true)) {
                found->CheckSetup();
                return found;
            }
        }
        return Missing();
    }
    /// The T of the scene that `component`'s object belongs to.
    static T* GetInstance(const engine::Component& component) {
        return GetInstance(component.gameObject().scene());
    }
    /// The T of the active scene.
    static T* instance() { return GetInstance(engine::Runtime::Current().scenes().activeScene()); }
    /// Whether a T has registered for the scene (no search).
    static bool Exists(const engine::Scene* scene) { return scene && Registered(*scene); }
    static bool Exists(const engine::Component& component) { return Exists(component.gameObject().scene()); }
    static bool exists() { return Exists(engine::Runtime::Current().scenes().activeScene()); }

    bool isSetup() const { return isSetup_; }

    /// Registers this component for its scene and runs Setup, once. A second T in one scene
    /// is a duplicate: warned about and destroyed, the first stays registered.
    void CheckSetup() override {
        if (isSetup_) return;
        engine::Scene* scene = gameObject().scene();
        if (!scene) return;
        if (Registered(*scene)) {
            engine::Log::Warning(
                "WARNING: Duplicate Scene Singleton found of type {} on object {}! The duplicate component "
                "is deleted.",
                UtilityCollection::TypeName<T>(), gameObject().name());
            engine::Destroy(this);
            return;
        }
        T* self = static_cast<T*>(this);
        sceneSingletons()[scene->handle()] = self;
        lastFound() = {scene->handle(), engine::Ref<T>(self)};
        registeredScene_ = scene->handle();
        isSetup_ = true;
        Setup();
    }

    void Awake() override { CheckSetup(); }
    void OnDestroy() override { Unregister(); }

protected:
    /// Runs once, when the component registers.
    virtual void Setup() {}

private:
    static std::unordered_map<int, engine::Ref<T>>& sceneSingletons() {
        static std::unordered_map<int, engine::Ref<T>> map;
        return map;
    }
    /// The entry of the map found last: controllers ask for the same scene's singleton many
    /// times a frame. It follows the map's changes (registering and unregistering).
    struct LastFound {
        int scene = -1;
        engine::Ref<T> singleton;
    };
    static LastFound& lastFound() {
        static LastFound last;
        return last;
    }
    /// A destroyed singleton counts as absent.
    static T* Registered(const engine::Scene& scene) {
        LastFound& last = lastFound();
        if (last.scene == scene.handle())
            if (T* found = last.singleton.Get()) return found;
        auto& map = sceneSingletons();
        auto it = map.find(scene.handle());
        if (it == map.end()) return nullptr;
        last = {scene.handle(), it->second};
        return it->second.Get();
    }
    static T* Missing() {
        engine::Log::Warning(
            "WARNING: Scene Singleton of type {} could not be found! Add it to the scene, or remove the "
            "script looking "
            "for it.",
            UtilityCollection::TypeName<T>());
        return nullptr;
    }
    void Unregister() {
        if (registeredScene_ < 0) return;
        auto& map = sceneSingletons();
        auto it = map.find(registeredScene_);
        // Only its own entry: a deleted duplicate leaves the first one registered.
        if (it != map.end() && it->second.id() == handle()) {
            map.erase(it);
            if (lastFound().scene == registeredScene_) lastFound() = {};
        }
        registeredScene_ = -1;
    }

    bool isSetup_ = false;
    int registeredScene_ = -1;
};

namespace SceneSingletonExtensionMethods {

/// The T of the scene that `component` (or `object`) belongs to.
template <class T>
T* GetSingleton(const engine::Component& component) {
    return SceneSingleton<T>::GetInstance(component);
}
template <class T>
T* GetSingleton(const engine::GameObject& object) {
    return SceneSingleton<T>::GetInstance(object.scene());
}

}  // namespace SceneSingletonExtensionMethods

}  // namespace WispModules::Singletons
