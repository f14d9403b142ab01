#pragma once
// The authored list of other objects' entities that sequences and switches drive, with the
// subscriptions to their cores' onAppeared / onDisappeared.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/entities/EntityCore.h"

#include <functional>
#include <string_view>
#include <vector>

namespace WispModules::Entities {

class EntityList {
public:
    EntityList() = default;
    ~EntityList() { UnsubscribeAll(); }
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;

    /// Entries may be missing (a destroyed object, an authoring gap): every walk skips them.
    std::vector<engine::Ref<Entity>> entities;

    int count() const { return static_cast<int>(entities.size()); }
    Entity* at(int index) const {
        return index >= 0 && index < count() ? entities[static_cast<std::size_t>(index)].Get() : nullptr;
    }
    int IndexOf(const Entity& entity) const;
    bool Contains(const Entity& entity) const { return IndexOf(entity) >= 0; }
    /// Every present entry is in `state`.
    bool AllIn(EntityState state) const;
    template <class F>
    void ForEachPresent(F&& call) const {
        // A copy: a call may change the list.
        std::vector<engine::Ref<Entity>> copy = entities;
        for (auto& ref : copy)
            if (Entity* e = ref.Get()) call(*e);
    }

    /// Calls `appeared` / `disappeared` whenever a listed entry's core raises its event. A missing
    /// entry is reported with "<owner> <kind> is missing reference at index <i>".
    void Watch(std::string_view owner, std::string_view kind, std::function<void()> appeared,
               std::function<void()> disappeared);
    void Subscribe(Entity& entity);
    void Unsubscribe(Entity& entity);
    void UnsubscribeAll();
    /// The entities under `target`: a child with an Entity gives its first one and is not
    /// searched further; a child without one is searched recursively.
    static void CollectChildren(const engine::Transform& target, std::vector<engine::Ref<Entity>>& out);

private:
    struct Subscription {
        engine::Ref<Entity> entity;
        engine::Ref<EntityCore> core;
        engine::EventId appeared = 0;
        engine::EventId disappeared = 0;
    };
    std::vector<Subscription> subscriptions_;
    std::function<void()> onAppeared_;
    std::function<void()> onDisappeared_;
};

}  // namespace WispModules::Entities
