#pragma once
// The registry of effect objects of one runtime: which cache each object fires into, the pool
// of waiting callbacks, and the run's effect figures. Everything here runs on the main thread;
// fires are synchronous.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "modules/objecteffects/EffectHit.h"
#include "modules/objecteffects/ObjectEffectCache.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace WispModules::ObjectEffects {

class EffectBehaviourBase;
class EffectEventType;

/// Lets a name cache be asked with a string_view.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

class EffectEventSystem : public engine::RuntimeSystem {
public:
    /// Fires `effectCalls` in order at the effect object of `target`. `onDone` (may be empty)
    /// runs exactly once: at once when nothing answers or nothing takes part in waiting, else
    /// when the last waiting effect completes, is superseded or is destroyed.
    static void FireEffects(engine::GameObject& target, const std::function<void()>& onDone,
                            std::span<const EffectCall> effectCalls);
    /// Makes sure `target` has its cache and that the effect components under it (active ones)
    /// are set up, so components not awake yet still answer the first fire.
    static ObjectEffectCache& SetupObject(engine::GameObject& target);
    static void AddEffectHook(engine::GameObject& target, EffectBehaviourBase& effectHook);
    /// When a component is destroyed (its effect object may be going too; it is only looked
    /// up). Dropping the last hook completes every open wait.
    static void RemoveEffectHook(const engine::GameObject* target, EffectBehaviourBase& effectHook);
    /// The nearest object carrying an EffectObject marker, from `object` up through its
    /// ancestors (inactive ones included); without a marker `object` itself.
    static engine::GameObject& EffectObjectOf(engine::GameObject& object);

    /// This runtime's system, made on first use.
    static EffectEventSystem& instance() { return engine::Runtime::Current().System<EffectEventSystem>(); }

    /// Event types by name, resolved once per run (see EffectEventType::GetEventTypeByName).
    std::unordered_map<std::string, EffectEventType*, NameHash, std::equal_to<>> usedEventTypes;

    /// A waiting callback from the pool (the first one that is done), reset to `onDone`.
    EffectWaiter& TakeWaiter(const std::function<void()>& onDone);

    // The run's figures ("effects" in --stats-json).
    long long events = 0;
    /// Effect components whose reaction over time is still going.
    int running = 0;
    nlohmann::ordered_json Stats() const;

    /// Drops the entries of destroyed objects once the registry has doubled since the last
    /// sweep (objects fired at without effects keep an empty entry until then).
    void FrameEnd() override;
    std::size_t registeredObjects() const { return objectCaches_.size(); }

private:
    struct Entry {
        engine::Ref<engine::GameObject> object;
        std::shared_ptr<ObjectEffectCache> cache;
    };
    ObjectEffectCache* Find(const engine::GameObject& target);
    void CountFired(EffectEventType* type);

    std::unordered_map<const engine::GameObject*, Entry> objectCaches_;
    std::vector<std::unique_ptr<EffectWaiter>> waiters_;
    std::vector<std::pair<EffectEventType*, long long>> byEvent_;
    std::size_t sizeAfterSweep_ = 0;
};

}  // namespace WispModules::ObjectEffects
