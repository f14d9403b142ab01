/*
 * Copies templates and live objects, both through ObjectBuilder: Create builds the objects, then
 * ReadFields fills in their components, inside one Runtime::Batch. A template without a current
 * plan is built from its document, and that build may record a plan which the Prefab keeps for
 * later copies to use instead. A live object is first written out as JSON, along with a CloneTable
 * that the builder is given for reading the fields back.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TemplatePlan.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <atomic>
#include <memory>
#include <optional>

namespace engine {

namespace {
Scene* TargetScene(Transform* parent, Scene* fallback) {
    if (parent) return parent->gameObject().scene();
    if (fallback) return fallback;
    SceneManager& scenes = Runtime::Current().scenes();
    return scenes.activeScene() ? scenes.activeScene() : scenes.CreateScene("Scene");
}

// Counts the warnings and errors logged while it lives: a copy that logged any is not one to
// repeat from a plan (later copies should say the same again). The count is shared with the
// listener, which another thread's line may still be calling just after it is removed.
class LogWatch {
public:
    LogWatch()
        : complaints_(std::make_shared<std::atomic<int>>(0)),
          listener_(Log::AddListener([complaints = complaints_](LogLevel level, std::string_view) {
              if (level != LogLevel::info) complaints->fetch_add(1, std::memory_order_relaxed);
          })) {}
    ~LogWatch() { Log::RemoveListener(listener_); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    bool quiet() const { return complaints_->load(std::memory_order_relaxed) == 0; }

private:
    // Declared before listener_ because members are initialised in that order and the listener's
    // lambda copies this pointer.
    std::shared_ptr<std::atomic<int>> complaints_;
    int listener_;
};
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.document().is_object()) {
        Log::Error("Template '{}' is empty", prefab.path().empty() ? prefab.name() : prefab.path());
        return nullptr;
    }
    Runtime::Batch batch(Runtime::Current());
    Scene* scene = TargetScene(parent, nullptr);
    if (const TemplatePlan* plan = prefab.plan()) return plan->Build(parent, scene);

    std::string context = "template '" + prefab.path() + "'";
    ObjectBuilder builder(context);
    if (!prefab.path().empty()) builder.SetSourceTemplate(prefab.path());
    std::unique_ptr<TemplatePlan> plan;
    std::optional<LogWatch> watch;
    if (prefab.wantsPlan()) {
        plan = std::make_unique<TemplatePlan>(std::move(context));
        builder.RecordPlan(*plan);
        // Starts before Create, so complaints from both passes count.
        watch.emplace();
    }
    GameObject* root = builder.Create(prefab.document(), parent, scene);
    builder.ReadFields();
    // Passing nullptr stops further recording until the generation moves on or the document is
    // replaced. A template naming an unknown component type, for instance, goes on being built
    // from its document and logs the error again.
    if (plan) prefab.KeepPlan(root && watch->quiet() && plan->usable() ? std::move(plan) : nullptr);
    return root;
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
    CloneTable clones;
    // Written out in full before anything is created, so a parent inside the original cannot make
    // the copy contain itself. The builder keeps pointers into this node, so it must outlive
    // ReadFields.
    const Json node = WriteHierarchy(original, clones);
    Runtime::Batch batch(Runtime::Current());
    ObjectBuilder builder("copy of '" + original.name() + "'", &clones);
    GameObject* root = builder.Create(node, parent, TargetScene(parent, original.scene()));
    builder.ReadFields();
    return root;
}

}  // namespace engine
