#pragma once
// Test members: a probe that records what its core tells it and completes its transitions
// either at once or when the test says so.

#include "modules/entities/EntityCore.h"

#include <string>
#include <vector>

namespace entitytests {

using namespace WispModules::Entities;

class Probe : public Entity {
public:
    bool completeAtOnce = false;
    std::vector<std::string> calls;

    void EntityAppearing() override {
        Entity::EntityAppearing();
        calls.push_back(isInstant() ? "appearing(instant)" : "appearing");
        if (completeAtOnce) CompleteAppearing();
    }
    void EntityAppeared() override {
        Entity::EntityAppeared();
        calls.push_back(isInstant() ? "appeared(instant)" : "appeared");
    }
    void EntityDisappearing() override {
        Entity::EntityDisappearing();
        calls.push_back("disappearing");
        if (completeAtOnce) CompleteDisappearing();
    }
    void EntityDisappeared() override {
        Entity::EntityDisappeared();
        calls.push_back("disappeared");
    }
    void EntityHide() override {
        Entity::EntityHide();
        calls.push_back("hide");
    }
};

/// A core that is not hidden by its set-up, so it can be seen in the created state.
class KeepCore : public EntityCore {
protected:
    bool HideOnSetup() override { return false; }
};

/// Records a core's events in order.
struct EventLog {
    std::vector<std::string> events;
    engine::Ref<EntityCore> core;
    explicit EventLog(EntityCore& c) : core(&c) {
        c.onAppearing.Subscribe([this] { events.push_back("onAppearing"); }, this);
        c.onAppeared.Subscribe([this] { events.push_back("onAppeared"); }, this);
        c.onDisappearing.Subscribe([this] { events.push_back("onDisappearing"); }, this);
        c.onDisappeared.Subscribe([this] { events.push_back("onDisappeared"); }, this);
        c.onHidden.Subscribe([this] { events.push_back("onHidden"); }, this);
    }
    ~EventLog() {
        if (EntityCore* c = core.Get()) {
            for (auto* e :
                 {&c->onAppearing, &c->onAppeared, &c->onDisappearing, &c->onDisappeared, &c->onHidden})
                e->UnsubscribeOwner(this);
        }
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
};

}  // namespace entitytests
