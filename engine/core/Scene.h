#pragma once
// A scene: a named set of root objects. Several may be loaded at once; one is active (new
// objects go there). The persistent scene holds what survives scene loads.

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::string path, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Index in the scene list, or -1 for scenes made at run time.
    int buildIndex() const { return buildIndex_; }
    const std::string& path() const { return path_; }
    /// Unique for the whole run, never reused: safe as a key after the scene is gone.
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Runtime;
    friend class SceneManager;

    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    int RootIndex(const GameObject* object) const;

    std::string name_;
    int buildIndex_;
    std::string path_;
    int handle_;
    bool loaded_ = false;
    /// While a scene is being built (an asynchronous load), its components wait here for
    /// their Awake until the scene activates.
    bool building_ = false;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
