#pragma once
// Multicast callback lists. A handler may subscribe, unsubscribe or raise the same event
// while it is being raised: handlers added during a raise are called from the next raise on,
// handlers removed during a raise are not called again. Listen() hands out a Subscription
// token that unsubscribes when it goes; components keep theirs as members.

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

namespace detail {
// What a Subscription reaches its event through. The event owns it and lets it go when the
// event goes, so a token that outlives its event finds nothing to unsubscribe from.
struct EventLink {
    void* event = nullptr;
    void (*unsubscribe)(void* event, EventId id) = nullptr;
};
}  // namespace detail

/// One handler's place on one event, for as long as the token lives: destroying or resetting
/// it unsubscribes, so a component that keeps its tokens as members is never called after it
/// is gone. Safe in either order: when the event goes first, the token just lets go. Movable;
/// a copy (a cloned component's) never listens, like a copied Event. Main thread only, like
/// the events themselves.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept
        : link_(std::move(other.link_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            link_ = std::move(other.link_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) { return *this; }

    /// Unsubscribes now (nothing when already ended or the event is gone). Allowed inside
    /// the handler itself: it is not called again.
    void Reset() {
        if (auto link = link_.lock()) link->unsubscribe(link->event, id_);
        link_.reset();
        id_ = 0;
    }
    /// Whether the handler is still subscribed: the token was not reset and its event lives.
    bool active() const { return id_ != 0 && !link_.expired(); }

private:
    template <class... Args>
    friend class Event;
    Subscription(std::weak_ptr<detail::EventLink> link, EventId id) : link_(std::move(link)), id_(id) {}

    std::weak_ptr<detail::EventLink> link_;
    EventId id_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copying an owner (a cloned component) must not copy who listens to it.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    /// Subscribes `handler` for as long as the returned token lives.
    [[nodiscard]] Subscription Listen(Handler handler) { return Token(Subscribe(std::move(handler))); }
    /// Subscribes a member function for as long as the returned token lives; keep the token
    /// in `object`, so the subscription ends with it.
    template <class C>
    [[nodiscard]] Subscription Listen(C* object, void (C::*method)(Args...)) {
        return Token(Subscribe(object, method));
    }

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

    Subscription Token(EventId id) {
        if (!link_) {
            link_ = std::make_shared<detail::EventLink>();
            link_->event = this;
            link_->unsubscribe = [](void* event, EventId which) {
                static_cast<Event*>(event)->Unsubscribe(which);
            };
        }
        return Subscription(link_, id);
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
    std::shared_ptr<detail::EventLink> link_;  // made for the first token; never copied
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
