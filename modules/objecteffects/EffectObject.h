#pragma once
// Marks the object whose effects answer fires at it and at every object below it (down to the
// next marker), so a button's frame and label swell together when either is fired at.

#include "engine/core/Component.h"

namespace WispModules::ObjectEffects {

class EffectObject : public engine::Component {};

}  // namespace WispModules::ObjectEffects
