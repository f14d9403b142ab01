/*
 * Keeps a rail's points in an edge collider and tells neighbouring colliders about the point just
 * beyond their shared seam. SetRail can fill in the start seam when the left rail is already
 * linked; Link adds what is still open, and Unlink takes the rail out of the chain. Neighbour
 * points are converted through both rails' positions, so the rails must stand in their final
 * places before either call.
 */
#include "game/ground/RailController.h"

#include "engine/core/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/reflect/TypeRegistry.h"

#include <optional>

MOODSLOPE_COMPONENT(RailController)

void RailController::Setup() {
    if (setup) return;
    setup = true;
    edge = GetComponent<engine::EdgeCollider2D>();
}

void RailController::SetRail(const std::vector<engine::Vector2>& points) {
    Setup();
    engine::EdgeCollider2D* e = edge.Get();
    if (!e) return;
    // The seam to a rail on the left is known now; the one on the right follows when it links.
    std::optional<engine::Vector2> start;
    // The left rail's last point coincides with this rail's first, so the one before it gives the
    // direction. With the left rail at x 10, that point at 18 and this rail at x 30, the result is
    // 10 + 18 - 30 = -2.
    if (const RailController* left = previous.Get(); left && left->points().size() >= 2) {
        const auto& p = left->points();
        start = left->railPosition() + p[p.size() - 2] - railPosition();
    }
    e->SetShape(points, start, std::nullopt);
}

const std::vector<engine::Vector2>& RailController::points() const {
    // Gives the returned reference something lasting to point at when there is no collider.
    static const std::vector<engine::Vector2> none;
    const engine::EdgeCollider2D* e = edge.Get();
    return e ? e->points() : none;
}

engine::Vector2 RailController::railPosition() const {
    return engine::Vector2(transform().position());
}

void RailController::SmoothStartSeam() {
    engine::EdgeCollider2D* e = edge.Get();
    const RailController* left = previous.Get();
    if (!e || !left || left->points().size() < 2) return;
    const auto& p = left->points();
    e->SetAdjacentStartPoint(left->railPosition() + p[p.size() - 2] - railPosition());
}

void RailController::SmoothEndSeam() {
    engine::EdgeCollider2D* e = edge.Get();
    const RailController* right = next.Get();
    if (!e || !right || right->points().size() < 2) return;
    e->SetAdjacentEndPoint(right->railPosition() + right->points()[1] - railPosition());
}

void RailController::Link(RailController& left, RailController& right) {
    left.Setup();
    right.Setup();
    // Has to be read before the link is overwritten. A right rail that already knew the left one
    // got its start seam in SetRail, so it is not set a second time.
    const bool rightKnewLeft = right.previous.Get() == &left;
    left.next = &right;
    right.previous = &left;
    left.SmoothEndSeam();
    if (!rightKnewLeft) right.SmoothStartSeam();
}

void RailController::Unlink() {
    // A neighbour that has since been linked to another rail keeps that link.
    if (RailController* left = previous.Get(); left && left->next.Get() == this) left->next.Reset();
    if (RailController* right = next.Get(); right && right->previous.Get() == this) right->previous.Reset();
    previous.Reset();
    next.Reset();
    if (engine::EdgeCollider2D* e = edge.Get()) e->ClearAdjacentPoints();
}

void RailController::ObjectReturned(WispModules::ObjectPooling::IPoolObject&) {
    Unlink();
    if (engine::EdgeCollider2D* e = edge.Get()) e->SetShape({}, std::nullopt, std::nullopt);
}
