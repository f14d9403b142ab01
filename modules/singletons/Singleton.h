#pragma once
// One component of type I for the whole run, found in the loaded scenes or created on first
// use under the "Singletons" object, which survives scene loads. I derives from Singleton<I>
// (or Singleton<I, C>, which also carries the configuration C).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "modules/singletons/Config.h"
#include "modules/singletons/ISingleton.h"
#include "modules/utilitycollection/TypeName.h"

#include <vector>

namespace WispModules::Singletons {

template <class I, class C = void>
class Singleton;

template <class I>
class Singleton<I, void> : public engine::Component {
public:
    static constexpr const char* containerName = "Singletons";

    /// The one I: a live one already known, else the first found in the loaded scenes
    /// (active objects only; not set up by this class), else a new one.
    static I* instance() {
        engine::Ref<I>& known = _instance();
        if (!known) known = engine::FindObjectOfType<I>(false);
        if (!known) CreateInstance();
        return known.Get();
    }
    /// Whether a live I is known; never creates one.
    static bool exists() { return static_cast<bool>(_instance()); }

    /// A new I on an object named after its type under "Singletons", set up at once.
    static I* CreateInstance() {
        engine::GameObject* container = engine::GameObject::Find(containerName);
        if (!container) {
            container = engine::GameObject::Create(containerName);
            container->DontDestroyOnLoad();
        }
        engine::GameObject* holder =
            engine::GameObject::Create(UtilityCollection::TypeName<I>(), &container->transform());
        I* created = holder->AddComponent<I>();
        _instance() = created;
        created->Setup();
        return created;
    }

    /// Sets up every ISingletonComponent on this object and its active children, in
    /// hierarchy order.
    virtual void Setup() {
        std::vector<ISingletonComponent*> parts;
        gameObject().template GetComponentsInChildren<ISingletonComponent>(parts, false);
        for (ISingletonComponent* part : parts) part->Setup();
    }

protected:
    static engine::Ref<I>& _instance() {
        static engine::Ref<I> instance;
        return instance;
    }
};

/// The same singleton carrying a configuration, loaded before the singleton sets up.
template <class I, class C>
class Singleton : public Singleton<I, void> {
public:
    /// Loaded on first read (Config<C>::instance).
    static C* config() { return Config<C>::instance(); }

    void Setup() override {
        config();
        Singleton<I, void>::Setup();
    }
};

}  // namespace WispModules::Singletons
