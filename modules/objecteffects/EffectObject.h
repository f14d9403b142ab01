#pragma once
// Marks the object whose effects answer fires at it and at every object below it (down to the
// next marker), so a button's frame and label swell together when either is fired at.

#include "engine/core/Component.h"

namespace WispModules::ObjectEffects {

class EffectObject : public engine::Component {
public:
    /// Authored: every effect of this group ticks with the interface (unscaled) time wherever
    /// it sits, so a curtain drawn in the world still moves while the game is paused. Without
    /// it, effects on interface rectangles tick with the interface time and all others with
    /// the scaled game time.
    bool interfaceTime = false;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::ObjectEffects
