/*
 * Keeps an object in step with the view through two events. A move of the view places the object
 * anew, with TargetY as the one point where the two components differ; a recentring of the world
 * adds the same offset to it.
 */
#include "game/view/MoveWithViewController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/view/ViewController.h"
#include "game/world/WorldProgressionController.h"

MOODSLOPE_COMPONENT(MoveWithViewController)
MOODSLOPE_COMPONENT(MoveWithGroundController)

void MoveWithViewController::Reflect(engine::Reflector& r) {
    r.Field("viewController", viewController);
}

void MoveWithViewController::Awake() {
    // OnViewMoved uses viewController unchecked, so it is subscribed only if the reference is set
    // by now.
    if (ViewController* view = viewController.Get())
        subscriptions_.push_back(view->onPostViewMove.Listen(this, &MoveWithViewController::OnViewMoved));
    subscriptions_.push_back(
        WorldProgressionController::onWorldRecenter.Listen(this, &MoveWithViewController::OnWorldShifted));
}

void MoveWithViewController::OnWorldShifted(engine::Vector2 move) {
    transform().SetPosition(transform().position() + engine::Vector3(move, 0.0f));
}

void MoveWithViewController::OnDestroy() {
    subscriptions_.clear();
}

float MoveWithViewController::TargetY() const {
    return viewController->transform().position().y;
}

float MoveWithGroundController::TargetY() const {
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    // Without a main ground the object keeps its own height and follows in x only.
    return main ? main->groundLevel : transform().position().y;
}

// From (2, 1, 30) with the view at (5, 4, -20), the base component goes to (5, 4, 30) and reports
// (3, 3, 0). Listeners run after the new position is set.
void MoveWithViewController::OnViewMoved() {
    const engine::Vector3 before = transform().position();
    const engine::Vector3 after(viewController->transform().position().x, TargetY(), before.z);
    transform().SetPosition(after);
    onMove.Raise(after - before);
}
