#include "engine/assets/Instantiate.h"

#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Scene* TargetScene(Transform* parent, Scene* fallback) {
    if (parent) return parent->gameObject().scene();
    if (fallback) return fallback;
    SceneManager& scenes = Runtime::Current().scenes();
    return scenes.activeScene() ? scenes.activeScene() : scenes.CreateScene("Scene");
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.document().is_object()) {
        Log::Error("Template '{}' is empty", prefab.path().empty() ? prefab.name() : prefab.path());
        return nullptr;
    }
    Runtime::Batch batch(Runtime::Current());
    ObjectBuilder builder("template '" + prefab.path() + "'");
    if (!prefab.path().empty()) builder.SetSourceTemplate(prefab.path());
    GameObject* root = builder.Create(prefab.document(), parent, TargetScene(parent, nullptr));
    builder.ReadFields();
    return root;
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
    CloneTable clones;
    const Json node = WriteHierarchy(original, clones);
    Runtime::Batch batch(Runtime::Current());
    ObjectBuilder builder("copy of '" + original.name() + "'", &clones);
    GameObject* root = builder.Create(node, parent, TargetScene(parent, original.scene()));
    builder.ReadFields();
    return root;
}

}  // namespace engine
