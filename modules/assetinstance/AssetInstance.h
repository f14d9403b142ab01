#pragma once
// An authored asset that owns exactly one live scene component: the asset side
// (AssetInstanceObject<Asset, Behaviour>) finds or makes the component, the component side
// (AssetInstanceBehaviour<Behaviour, Asset>) links itself to its asset at creation and
// unlinks when destroyed. Object pools and dialog types are built on it.

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/Reflector.h"

#include <unordered_map>
#include <vector>

namespace WispModules::AssetInstance {

/// The behaviour side: `Behaviour` is the component type itself, `Asset` its asset type.
template <class Behaviour, class Asset>
class IAssetInstanceBehaviour {
public:
    virtual ~IAssetInstanceBehaviour() = default;
    virtual Asset* asset() const = 0;
    virtual void SetAssetField(Asset* asset) = 0;
    virtual void Setup() = 0;
};

namespace AssetInstanceExtensionMethods {

/// Links the behaviour to its asset and sets it up, unless the asset already has another
/// live behaviour (then it is warned about and left alone).
template <class Behaviour, class Asset>
void SetupBehaviour(Behaviour& behaviour) {
    Asset* asset = behaviour.asset();
    if (!asset) return;
    asset->LinkInstance(behaviour);
    if (asset->instance() == &behaviour) {
        behaviour.Setup();
    } else {
        engine::Log::Warning(
            "Warning! {} is linked to asset {}, which has a different instance! There should only be one "
            "active "
            "InstanceBehaviour per InstanceAsset in the game.",
            behaviour.gameObject().name(), asset->name());
    }
}

/// Gives the behaviour its asset, then sets it up.
template <class Behaviour, class Asset>
void SetAsset(Behaviour& behaviour, Asset* asset) {
    behaviour.SetAssetField(asset);
    behaviour.Setup();
}

template <class Behaviour, class Asset>
void DestroyBehaviour(Behaviour& behaviour) {
    if (Asset* asset = behaviour.asset()) asset->Remove(behaviour);
}

}  // namespace AssetInstanceExtensionMethods

template <class Behaviour, class Asset>
class AssetInstanceBehaviour : public engine::Component, public IAssetInstanceBehaviour<Behaviour, Asset> {
public:
    Asset* asset() const override { return _asset; }
    void SetAssetField(Asset* asset) override { _asset = asset; }
    /// Runs when the behaviour is linked to its asset.
    void Setup() override {}

    void Awake() override {
        AssetInstanceExtensionMethods::SetupBehaviour<Behaviour, Asset>(static_cast<Behaviour&>(*this));
    }
    void OnDestroy() override {
        AssetInstanceExtensionMethods::DestroyBehaviour<Behaviour, Asset>(static_cast<Behaviour&>(*this));
    }

protected:
    /// The owning asset: authored, or set by the asset that made this behaviour.
    Asset* _asset = nullptr;
};

/// The asset side: `Asset` is the asset type itself, `Behaviour` its component type.
template <class Asset, class Behaviour>
class AssetInstanceObject : public engine::DataAsset {
public:
    /// The live behaviour, found or made when missing (nullptr when creation is not allowed).
    Behaviour* instance() { return Lookup(true); }
    /// Whether a live behaviour exists; never makes one.
    bool instanceExists() { return Lookup(false) != nullptr; }

    /// The first loaded (active) Behaviour whose asset is this one.
    Behaviour* GetInstanceBehaviour() {
        std::vector<Behaviour*> all;
        engine::FindObjectsOfType<Behaviour>(all, false);
        for (Behaviour* b : all)
            if (b->asset() == self()) return b;
        return nullptr;
    }
    Behaviour* CreateInstanceBehaviour() {
        if (!CreationAllowed()) return nullptr;
        Behaviour* made = InstantiateInstance();
        if (made) AssetInstanceExtensionMethods::SetAsset<Behaviour, Asset>(*made, self());
        return made;
    }
    /// Registers `behaviour` unless a live one is registered already.
    void LinkInstance(Behaviour& behaviour) {
        engine::Ref<Behaviour>& entry = instances()[this];
        if (!entry) entry = &behaviour;
    }
    /// Unregisters `behaviour` when it is the registered one.
    void Remove(Behaviour& behaviour) {
        auto it = instances().find(this);
        if (it != instances().end() && it->second.id() == behaviour.handle()) instances().erase(it);
    }

    ~AssetInstanceObject() override { instances().erase(this); }

protected:
    /// A new object named after the asset carrying a Behaviour.
    virtual Behaviour* InstantiateInstance() {
        return engine::GameObject::Create(name())->template AddComponent<Behaviour>();
    }
    virtual bool CreationAllowed() { return true; }

private:
    static std::unordered_map<const AssetInstanceObject*, engine::Ref<Behaviour>>& instances() {
        static std::unordered_map<const AssetInstanceObject*, engine::Ref<Behaviour>> map;
        return map;
    }
    Asset* self() { return static_cast<Asset*>(this); }
    Behaviour* Lookup(bool create) {
        if (auto it = instances().find(this); it != instances().end() && it->second) return it->second.Get();
        Behaviour* found = GetInstanceBehaviour();
        if (!found && create) found = CreateInstanceBehaviour();
        if (found) instances()[this] = found;
        return found;
    }
};

/// An asset whose behaviour comes from an authored template whose root carries it.
template <class Asset, class Behaviour>
class AssetInstanceTemplateObject : public AssetInstanceObject<Asset, Behaviour> {
public:
    engine::Prefab* template_ = nullptr;

    void Reflect(engine::Reflector& r) override { r.Field("template", template_); }

protected:
    /// nullptr (logged) when there is no template or its root has no Behaviour.
    Behaviour* InstantiateInstance() override {
        if (!template_) {
            engine::Log::Warning("{} has no template to make its instance from", this->name());
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(*template_);
        Behaviour* behaviour = copy ? copy->GetComponent<Behaviour>() : nullptr;
        if (copy && !behaviour) {
            engine::Log::Warning("The template of {} does not carry its instance component", this->name());
            engine::Destroy(copy);
        }
        return behaviour;
    }
};

}  // namespace WispModules::AssetInstance
