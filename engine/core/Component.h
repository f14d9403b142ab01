#pragma once
// A component: a piece of behaviour or data attached to a GameObject. Every component gets the
// call-ins below; docs/frame.md says when each runs and what it may rely on.

#include "engine/core/EngineObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Reflector;
class Collider2D;
struct Collision2D;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    /// Authored fields, by their authored names. Serves loading, cloning and inspection.
    virtual void Reflect(Reflector& reflector);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lookups on the owning object, for convenience.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Call-ins. Awake: once, when the object is first active (fields are set). OnEnable /
    // OnDisable: whenever enabled && active changes. Start: once, before the first update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// At the end of the frame in which Destroy was asked for (if Awake ran).
    virtual void OnDestroy() {}

    // Physics call-ins, delivered after the physics step. The data is transient: do not keep
    // references to it past the call.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    /// The registered type name ("" for types nobody registered).
    std::string TypeName() const;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCallinDone_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    bool awakePending_ = false;  // waiting in a batch or a scene being built
    int updateSlot_ = -1;  // index in the runtime's list of running components
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner_->template GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->template GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->template GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
