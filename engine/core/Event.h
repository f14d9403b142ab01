#pragma once
// Multicast callback lists. A handler may subscribe, unsubscribe or raise the same event
// while it is being raised: handlers added during a raise are called from the next raise on,
// handlers removed during a raise are not called again.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one subscription; 0 is never a valid id.
using EventId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copying an owner (a cloned component) must not copy who listens to it.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    /// `owner` (optional) lets UnsubscribeOwner drop every handler of one listener at once.
    EventId Subscribe(Handler handler, const void* owner = nullptr) {
        auto entry = std::make_unique<Entry>();
        entry->handler = std::move(handler);
        entry->owner = owner;
        entry->id = NextId();
        EventId id = entry->id;
        entries_.push_back(std::move(entry));
        return id;
    }

    /// Subscribes a member function; the same pair unsubscribes it again.
    template <class C>
    EventId Subscribe(C* object, void (C::*method)(Args...)) {
        EventId id = Subscribe([object, method](Args... args) { (object->*method)(args...); }, object);
        entries_.back()->method = MethodKey(method);
        return id;
    }

    void Unsubscribe(EventId id) {
        RemoveIf([id](const Entry& e) { return e.id == id; });
    }

    template <class C>
    void Unsubscribe(C* object, void (C::*method)(Args...)) {
        auto key = MethodKey(method);
        RemoveIf([object, &key](const Entry& e) {
            return e.owner == static_cast<const void*>(object) && e.method == key;
        });
    }

    void UnsubscribeOwner(const void* owner) {
        RemoveIf([owner](const Entry& e) { return e.owner == owner; });
    }

    void Clear() {
        RemoveIf([](const Entry&) { return true; });
    }

    bool Empty() const {
        for (auto& e : entries_)
            if (e->alive) return false;
        return true;
    }

    void Raise(Args... args) {
        ++raising_;
        // Entries are heap-allocated so a handler that subscribes (and grows the list) never
        // moves the handler that is running.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = entries_[i].get();
            if (entry->alive) entry->handler(args...);
        }
        if (--raising_ == 0 && dirty_) Compact();
    }

    void operator()(Args... args) { Raise(args...); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        Handler handler;
        const void* owner = nullptr;
        Key method{};
        EventId id = 0;
        bool alive = true;
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    static EventId NextId() {
        static EventId next = 0;
        return ++next;
    }

    template <class Pred>
    void RemoveIf(Pred pred) {
        for (auto& e : entries_) {
            if (e->alive && pred(*e)) {
                e->alive = false;
                dirty_ = true;
            }
        }
        if (raising_ == 0 && dirty_) Compact();
    }

    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
        dirty_ = false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
