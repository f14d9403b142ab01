#pragma once
// Ref<T>: a non-owning handle to an object or component. It reads as empty once its target
// is destroyed, so holding one across frames is always safe.

#include "engine/core/EngineObject.h"

#include <cassert>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->handle() : HandleId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when there is none or it has been destroyed.
    T* Get() const {
        // Safe: a Ref<T> is only ever made from a T*.
        return static_cast<T*>(HandleTable::Resolve(id_));
    }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing an empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() { id_ = {}; }
    HandleId id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

    /// A Ref of a derived type when the target is one, else empty.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    HandleId id_;
};

}  // namespace engine
