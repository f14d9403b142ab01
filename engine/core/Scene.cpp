/*
 * Keeps a scene's root objects in an ordered list that owns them, and passes that ownership in and
 * out as objects are attached to a parent or let go.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex, std::string path, int handle)
    : name_(std::move(name)), buildIndex_(buildIndex), path_(std::move(path)), handle_(handle) {}

Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    object->parent_ = nullptr;
    // Both -1 and an index past the end append: with three roots, 3 adds a fourth, while 1 inserts
    // before the second.
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(object));
    } else {
        roots_.insert(roots_.begin() + index, std::move(object));
    }
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    // An object that is not a root here gives nullptr and leaves the list alone.
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

int Scene::RootIndex(const GameObject* object) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == object) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
