/*
 * Finds entries in a list of entities and relays the events of their cores to one pair of
 * callbacks. Watch stores the callbacks and subscribes to the core of each present entry; every
 * subscription keeps its event ids so that it can be undone later. Changing the list does not
 * change the subscriptions, so code that edits it has to call Subscribe or Unsubscribe as well.
 */
#include "modules/entities/EntityList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace WispModules::Entities {

int EntityList::IndexOf(const Entity& entity) const {
    for (int i = 0; i < count(); ++i)
        if (entities[static_cast<std::size_t>(i)].Get() == &entity) return i;
    return -1;
}

bool EntityList::AllIn(EntityState state) const {
    // Missing entries do not count against the result, so an empty list, or one with nothing but
    // missing entries, gives true.
    return std::all_of(entities.begin(), entities.end(), [state](const engine::Ref<Entity>& ref) {
        const Entity* e = ref.Get();
        return !e || e->state == state;
    });
}

void EntityList::Watch(std::string_view owner, std::string_view kind, std::function<void()> appeared,
                       std::function<void()> disappeared) {
    onAppeared_ = std::move(appeared);
    onDisappeared_ = std::move(disappeared);
    for (int i = 0; i < count(); ++i) {
        if (Entity* e = at(i)) {
            Subscribe(*e);
        } else {
            engine::Log::Error("{} {} is missing reference at index {}", owner, kind, i);
        }
    }
}

void EntityList::Subscribe(Entity& entity) {
    // Asking for the core sets the entity up if needed, so events raised during that set-up come
    // before the subscription and are not relayed.
    EntityCore* core = entity.entityCore();
    if (!core) return;
    Subscription s;
    s.entity = &entity;
    s.core = core;
    // The handler captures this list, which is why the list cannot be copied and unsubscribes when
    // destroyed.
    s.appeared = core->onAppeared.Subscribe([this] {
        if (onAppeared_) onAppeared_();
    });
    s.disappeared = core->onDisappeared.Subscribe([this] {
        if (onDisappeared_) onDisappeared_();
    });
    subscriptions_.push_back(s);
}

void EntityList::Unsubscribe(Entity& entity) {
    auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                           [&](const Subscription& s) { return s.entity.Get() == &entity; });
    if (it == subscriptions_.end()) return;
    // The core may be gone already; then only the record is dropped.
    if (EntityCore* core = it->core.Get()) {
        core->onAppeared.Unsubscribe(it->appeared);
        core->onDisappeared.Unsubscribe(it->disappeared);
    }
    subscriptions_.erase(it);
}

void EntityList::UnsubscribeAll() {
    for (Subscription& s : subscriptions_) {
        if (EntityCore* core = s.core.Get()) {
            core->onAppeared.Unsubscribe(s.appeared);
            core->onDisappeared.Unsubscribe(s.disappeared);
        }
    }
    subscriptions_.clear();
}

// Appends to `out` without clearing it. If the target holds A, with an entity B below it, and a
// plain group containing C, the result is A, C.
void EntityList::CollectChildren(const engine::Transform& target, std::vector<engine::Ref<Entity>>& out) {
    for (int i = 0; i < target.childCount(); ++i) {
        engine::Transform* child = target.GetChild(i);
        if (Entity* e = child->gameObject().GetComponent<Entity>()) {
            out.emplace_back(e);
        } else {
            CollectChildren(*child, out);
        }
    }
}

}  // namespace WispModules::Entities
