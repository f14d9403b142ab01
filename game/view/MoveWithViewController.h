#pragma once
// Background objects glued to the view: after every move of the view, MoveWithViewController
// stands at the view's x and y, MoveWithGroundController at the view's x and the main ground
// level; both keep their own depth and report how far they moved. When the world is shifted
// back to the origin they shift with it (without reporting a move: the view did not move), so
// they stay on the view in the frame of the shift too.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <vector>

class ViewController;

class MoveWithViewController : public engine::Component {
public:
    /// The change of position of this move.
    engine::Event<engine::Vector3> onMove;
    engine::Ref<ViewController> viewController;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

protected:
    virtual float TargetY() const;
    void OnViewMoved();
    void OnWorldShifted(engine::Vector2 move);

private:
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
};

class MoveWithGroundController final : public MoveWithViewController {
protected:
    float TargetY() const override;
};
