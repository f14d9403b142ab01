/*
 * Keeps one shared list of the enabled navigable controls and picks from it where the selection
 * goes next. Selectable registers itself on enable and unregisters on disable, so the order of
 * enabling is also the order FindInOrder steps through. A move event becomes a unit vector,
 * FindInDirection scores the candidates against it, and the event system is told to select the
 * winner's object.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(engine::Selectable, "Selectable")

namespace engine {
namespace {
// Built on first use, so registering does not depend on the order in which source files initialise
// their statics. The pointers are not owned: an entry must be unregistered before its object dies.
std::vector<INavigable*>& Registry() {
    static std::vector<INavigable*> list;
    return list;
}
}  // namespace

Vector2 MoveVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::left:
            return {-1.0f, 0.0f};
        case MoveDirection::right:
            return {1.0f, 0.0f};
        case MoveDirection::up:
            return {0.0f, 1.0f};
        case MoveDirection::down:
            return {0.0f, -1.0f};
        case MoveDirection::none:
            break;
    }
    return {0.0f, 0.0f};
}

Vector2 INavigable::NavigationCentre() const {
    const GameObject& o = navigableObject();
    if (auto* rt = o.GetComponent<RectTransform>()) {
        const auto c = rt->GetWorldCorners();
        // The midpoint of two opposite corners is the centre even when the rectangle is rotated.
        return Vector2((c[0] + c[2]) * 0.5f);
    }
    return Vector2(o.transform().position());
}

const std::vector<INavigable*>& INavigable::All() {
    return Registry();
}
void INavigable::Register(INavigable* n) {
    auto& list = Registry();
    // Registering twice keeps the first place in the order.
    if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
}
void INavigable::Unregister(INavigable* n) {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), n), list.end());
}

INavigable* INavigable::FindInDirection(const INavigable& from, Vector2 direction) {
    const float length = glm::length(direction);
    if (length <= 0.0f) return nullptr;
    const Vector2 dir = direction / length;
    const Vector2 origin = from.NavigationCentre();
    INavigable* best = nullptr;
    float bestScore = 0.0f;
    for (INavigable* n : Registry()) {
        if (n == &from || !n->IsNavigable()) continue;
        const Vector2 v = n->NavigationCentre() - origin;
        const float ahead = glm::dot(dir, v);
        // Drops what lies behind or exactly sideways, and also a candidate with the same centre,
        // which would make the division below 0 / 0.
        if (ahead <= 0.0f) continue;
        // Straight ahead and near wins: the cosine over the distance.
        const float score = ahead / glm::dot(v, v);
        // Going right, a control at (100, 0) scores 0.01 and one at (60, 60) scores 60 / 7200,
        // about 0.0083, so the straight one wins though it is farther. On a tie the earlier
        // registered one stays.
        if (score > bestScore) {
            bestScore = score;
            best = n;
        }
    }
    return best;
}

INavigable* INavigable::FindInOrder(const INavigable* from, bool forward) {
    const auto& list = Registry();
    const auto count = static_cast<std::ptrdiff_t>(list.size());
    if (count == 0) return nullptr;
    std::ptrdiff_t start =
        from ? std::find(list.begin(), list.end(), from) - list.begin() : (forward ? -1 : count);
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        // The remainder is taken twice because C++ keeps its sign: stepping back from index 0 of 3
        // gives -1, then 2. Without `from`, the start of -1 or `count` makes the first step land
        // on the first or last entry.
        const std::ptrdiff_t i = ((start + (forward ? step : -step)) % count + count) % count;
        if (list[static_cast<std::size_t>(i)] != from && list[static_cast<std::size_t>(i)]->IsNavigable())
            return list[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

INavigable* INavigable::On(const GameObject* object) {
    if (!object) return nullptr;
    for (INavigable* n : Registry())
        if (&n->navigableObject() == object) return n;
    return nullptr;
}

bool Selectable::IsNavigable() const {
    return isActiveAndEnabled() && interactable && navigation != NavigationMode::none &&
           CanvasGroup::GroupInteractable(gameObject());
}

void Selectable::OnMove(AxisEventData& e) {
    if (navigation == NavigationMode::none) return;
    if (INavigable* next = FindInDirection(*this, MoveVector(e.moveDir))) {
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&next->navigableObject());
        // Marked used only when a target was found.
        e.used = true;
    }
}

void Selectable::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("navigation", navigation);
}

}  // namespace engine
