#pragma once
// Controls that keyboard and gamepad navigation can move between. The event system keeps the
// enabled ones in a list; automatic navigation picks, in the direction of a move, the one whose
// centre lies most nearly ahead and closest.

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine {

enum class NavigationMode { none, automatic };

/// Anything navigation can land on. Implementations register while they are enabled.
class INavigable {
public:
    virtual ~INavigable() = default;
    /// Whether navigation may land on it now (enabled, interactable, its screen up...).
    virtual bool IsNavigable() const = 0;
    /// Its object (the target of selection events).
    virtual GameObject& navigableObject() const = 0;
    /// Its centre in pixels.
    virtual Vector2 NavigationCentre() const;

    /// Registered navigables, in the order they registered (Tab order).
    static const std::vector<INavigable*>& All();
    static void Register(INavigable* n);
    static void Unregister(INavigable* n);

    /// The navigable most nearly in `direction` (pixels, any length) from `from`, or nullptr.
    static INavigable* FindInDirection(const INavigable& from, Vector2 direction);
    /// The next (or previous) navigable in registration order, wrapping round, or nullptr.
    static INavigable* FindInOrder(const INavigable* from, bool forward);
    /// The navigable on `object`, or nullptr.
    static INavigable* On(const GameObject* object);
};

/// A plain navigable control: it moves the selection on a move event.
class Selectable : public Component, public INavigable, public IMoveHandler {
public:
    bool interactable = true;
    NavigationMode navigation = NavigationMode::automatic;

    bool IsNavigable() const override;
    GameObject& navigableObject() const override { return gameObject(); }
    void OnMove(AxisEventData& e) override;

    void OnEnable() override { Register(this); }
    void OnDisable() override { Unregister(this); }
    void Reflect(Reflector& r) override;
};

/// The unit vector of a move direction ((0, 0) for none).
Vector2 MoveVector(MoveDirection d);

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::NavigationMode, "none", "automatic");
