#pragma once
// A data item of a list view: any shared object, with the name of its kind for lists that
// pick a template per kind. Two items are the same item when they share the object.

#include <memory>
#include <string>

namespace WispModules::ScreenControl {

struct ListItem {
    std::shared_ptr<void> object;
    /// Matches a TypeTemplate's `type` in a list of several kinds; may be empty otherwise.
    std::string type;

    template <class T>
    static ListItem Of(std::shared_ptr<T> item, std::string kind = {}) {
        return {std::static_pointer_cast<void>(std::move(item)), std::move(kind)};
    }
    /// The object as T (the caller knows the list's kinds).
    template <class T>
    T* As() const {
        return static_cast<T*>(object.get());
    }
    friend bool operator==(const ListItem& a, const ListItem& b) { return a.object == b.object; }
};

}  // namespace WispModules::ScreenControl
