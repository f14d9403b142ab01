#pragma once
// A component: a piece of behaviour or data attached to a GameObject. Every component gets the
// call-ins below; docs/frame.md says when each runs and what it may rely on.

#include "engine/core/EngineObject.h"
#include "engine/core/Ref.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Reflector;
class Collider2D;
struct Collision2D;

/// The per-frame call-ins a component type has its own of, as bits: the runtime calls a
/// component only for these (the others are empty).
enum Callins : std::uint8_t {
    kFixedUpdateCallin = 1,
    kUpdateCallin = 2,
    kLateUpdateCallin = 4,
    kEveryCallin = 7,
};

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

    /// While suspended the runtime skips this component's FixedUpdate, Update and LateUpdate
    /// (from the next walk of each on); it stays enabled and hears everything else: events,
    /// physics call-ins, OnEnable and OnDisable. For a component with nothing to do until
    /// something it listens to wakes it. Any time on the main thread.
    void SetFrameCallinsSuspended(bool suspended);
    bool frameCallinsSuspended() const { return callinsSuspended_; }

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

    /// A small number for this component's most-derived type, the same for every component of
    /// that type in this process; -1 while the component is not on an object, and again from the
    /// moment its object starts to destroy it (see ComponentCast).
    int typeIndex() const { return typeIndex_; }

    /// Says which per-frame call-ins components of this exact type have (see CallinsOf);
    /// a type nobody told about is called for every one.
    static void NoteCallins(const std::type_info& type, std::uint8_t callins);

private:
    struct TypeFacts {
        int index;
        std::uint8_t callins;
    };
    static TypeFacts FactsOfType(const std::type_info& type);

    friend class GameObject;
    friend class Runtime;
    /// Numbers the most-derived type once it is fully built: while a constructor or a
    /// destructor of one of its classes runs, typeid sees a base class, not the component.
    void NameFinalType() {
        const TypeFacts facts = FactsOfType(typeid(*this));
        typeIndex_ = facts.index;
        callins_ = facts.callins;
    }
    void ForgetFinalType() { typeIndex_ = -1; }

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCallinDone_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    bool awakePending_ = false;  // waiting in a batch or a scene being built
    bool callinsSuspended_ = false;
    std::array<int, 4> runSlots_{-1, -1, -1, -1};  // indices in the runtime's lists of running components
    int typeIndex_ = -1;                           // set and cleared by the owner, on the main thread
    std::uint8_t callins_ = kEveryCallin;
};

/// The call-ins of kEveryCallin that T (or a class between it and Component) overrides.
template <class T>
constexpr std::uint8_t CallinsOf() {
    std::uint8_t callins = 0;
    // &T::Update names the class that declares the override T inherits; where that is Component
    // itself, T has none. Anything less plain (an overloaded name, say) counts as its own.
    if constexpr (!requires {
                      { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
                  })
        callins |= kFixedUpdateCallin;
    if constexpr (!requires {
                      { &T::Update } -> std::same_as<void (Component::*)()>;
                  })
        callins |= kUpdateCallin;
    if constexpr (!requires {
                      { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
                  })
        callins |= kLateUpdateCallin;
    return callins;
}

// Type checks on components for hot loops. dynamic_cast walks the class hierarchy and compares
// type names on every call; a lookup that fails (most do: an object is asked for each of its
// components) costs the most. The answer depends only on the component's most-derived type and
// the type asked for, so it is worked out once per pair and kept as an offset.
namespace detail {
inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastFails = PTRDIFF_MIN + 1;
}  // namespace detail

/// The same answer as `dynamic_cast<T*>(component)` (nullptr stays nullptr), from a table once the
/// component is on an object and fully built; a component that is not (inside its constructor or
/// destructor, say) is cast the slow way.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        const int typeIndex = component->typeIndex();
        if (typeIndex < 0) return dynamic_cast<T*>(component);
        // One table per thread, so no lock: each thread works its answers out for itself. The
        // type numbers are never reset (they name C++ types, not game state), so a table stays
        // right across runtimes.
        thread_local std::vector<std::ptrdiff_t> offsets;
        const auto index = static_cast<std::size_t>(typeIndex);
        if (index >= offsets.size()) offsets.resize(index + 1, detail::kCastUnknown);
        std::ptrdiff_t& offset = offsets[index];
        if (offset == detail::kCastUnknown) {
            T* cast = dynamic_cast<T*>(component);
            // Through char pointers of the same object: the offset of T's part within it.
            offset = cast ? reinterpret_cast<char*>(const_cast<std::remove_const_t<T>*>(cast)) -
                                reinterpret_cast<char*>(component)
                          : detail::kCastFails;
            return cast;
        }
        if (offset == detail::kCastFails) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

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
