/*
 * Builds scene objects and keeps the cached active flag and scene pointer of a whole subtree in
 * step with its top. Creation hands ownership to the parent's child list or to the scene's roots,
 * then returns a raw pointer. Attaching a component or switching the active state changes this
 * object's own data first and only then tells the Runtime, which runs the component callbacks;
 * when no Runtime exists, that step is skipped.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <cassert>

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
    name_ = std::move(name);
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform_ = transform.get();
    transform_->NameFinalType();
    // Pushed directly rather than through Attach, so the Runtime is not told of it. It must stay
    // at index 0: the Runtime's loops over components start at 1 to pass over it.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of adding.
    children_.clear();
    while (!components_.empty()) {
        components_.back()->ForgetFinalType();
        components_.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent) {
        GameObject& parentObject = parent->gameObject();
        auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), parentObject.scene_));
        GameObject* raw = object.get();
        raw->parent_ = &parentObject;
        // Under an inactive parent the new object keeps activeSelf_ true but is inactive in the
        // hierarchy, so components added to it are not awoken yet.
        raw->activeInHierarchy_ = parentObject.activeInHierarchy_;
        parentObject.children_.push_back(std::move(object));
        return raw;
    }
    SceneManager& scenes = Runtime::Current().scenes();
    Scene* scene = scenes.activeScene();
    if (!scene) scene = scenes.CreateScene("Scene");
    return CreateInScene(std::move(name), *scene);
}

GameObject* GameObject::CreateInScene(std::string name, Scene& scene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
    GameObject* raw = object.get();
    scene.AddRoot(std::move(object));
    return raw;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    assert(component && !component->owner_ && "a component belongs to one object");
    Component* raw = component.get();
    raw->owner_ = this;
    raw->NameFinalType();
    components_.push_back(std::move(component));
    // Comes last because Awake and OnEnable may run inside this call, and they need the owner set
    // and the component findable in the list.
    if (Runtime::Exists()) Runtime::Current().ComponentAttached(*raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool was = activeInHierarchy_;
    UpdateActiveInHierarchy(parentActive);
    // With an inactive parent, SetActive(true) sets activeSelf_ but the hierarchy flag stays
    // false, so no callbacks run.
    if (was == activeInHierarchy_ || !Runtime::Exists()) return;
    if (activeInHierarchy_) {
        Runtime::Current().HierarchyActivated(*this);
    } else {
        Runtime::Current().HierarchyDeactivated(*this);
    }
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    // A child whose own activeSelf_ is false stays inactive, and so does everything below it, even
    // when this object turns on.
    for (auto& child : children_) child->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::DontDestroyOnLoad() {
    GameObject& top = transform().root().gameObject();
    if (&top != this) {
        Log::Warning("DontDestroyOnLoad only works for root objects; moving the root '{}' instead", top.name());
    }
    Scene& persistent = Runtime::Current().scenes().persistentScene();
    if (top.scene_ == &persistent) return;
    // The old scene gives up ownership before scene_ is overwritten below, since scene_ is what
    // finds that scene.
    auto owned = top.scene_->TakeRoot(&top);
    persistent.AddRoot(std::move(owned));
    top.SetSceneRecursive(&persistent);
}

namespace {
GameObject* FindActive(GameObject& object, std::string_view name) {
    // An inactive object cannot have active descendants, so the whole branch is skipped.
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (auto& child : object.children())
        if (GameObject* found = FindActive(*child, name)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* scene : Runtime::Current().scenes().allScenes())
        for (auto& root : scene->rootObjects())
            if (GameObject* found = FindActive(*root, name)) return found;
    return nullptr;
}

}  // namespace engine
