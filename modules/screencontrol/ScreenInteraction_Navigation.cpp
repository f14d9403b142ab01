/*
 * Turns a control's release into one request to ScreenSwitchControl, picked by the navigation
 * value. This component changes no screen state itself: it works out which screen is meant,
 * through the target, its own screen or a search among siblings, and the switch control decides
 * whether the switch happens. When no such screen is found, the release does nothing. The results
 * of the requests are not read, so a blocked switch passes silently here.
 */
#include "modules/screencontrol/ScreenInteraction_Navigation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteraction_Navigation,
                          "ScreenInteraction_Navigation")

namespace WispModules::ScreenControl {

// Tests the target on each use and logs the object's name when it is unset, so callers can simply
// skip the request.
bool ScreenInteraction_Navigation::HasTarget() {
    if (target) return true;
    engine::Log::Warning("Warning! {} navigation interaction has no target screen!", gameObject().name());
    return false;
}

// Walks the parent's children in order and takes the first one after the own screen with an equal
// layer. With the own screen at index 1 on layer 0, a layer 1 screen at index 2 is passed over and
// a layer 0 screen at index 3 is returned. There is no wrap-around: the last screen of a layer
// gets null.
ScreenBase* ScreenInteraction_Navigation::NextScreen() {
    ScreenBase* own = screen();
    if (!own) return nullptr;
    engine::Transform* parent = own->transform().parent();
    if (!parent) return nullptr;
    bool passedOwn = false;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject& sibling = parent->GetChild(i)->gameObject();
        if (&sibling == &own->gameObject()) {
            passedOwn = true;
            continue;
        }
        if (!passedOwn) continue;
        if (auto* s = sibling.GetComponent<ScreenBase>(); s && s->layer == own->layer) return s;
    }
    return nullptr;
}

void ScreenInteraction_Navigation::InteractRelease() {
    switch (navigation) {
        case NavigationType::openTarget:
            if (HasTarget()) ScreenSwitchControl::OpenScreen(target.Get(), instant);
            break;
        case NavigationType::close:
            if (ScreenBase* own = screen()) ScreenSwitchControl::CloseScreen(own, instant);
            break;
        case NavigationType::next:
            if (ScreenBase* next = NextScreen()) ScreenSwitchControl::OpenScreen(next, instant);
            break;
        // OpenPreviousScreen requests a switch that is not instant, so the instant field has no
        // effect on going back.
        case NavigationType::previous:
            if (previousNavigation == PreviousNavigationType::regular) {
                if (ScreenBase* own = screen()) ScreenSwitchControl::OpenPreviousScreen(own);
            } else if (previousNavigation == PreviousNavigationType::global) {
                ScreenSwitchControl::OpenPreviousScreen(nullptr);
            } else {
                ScreenSwitchControl::OpenPreviousScreenOfLayer(backTargetLayer);
            }
            break;
        case NavigationType::toggleTarget:
            if (!HasTarget()) break;
            // A target half way through a transition is left alone.
            if (target->screenState() == ScreenState::open)
                ScreenSwitchControl::CloseScreen(target.Get(), instant);
            else if (target->screenState() == ScreenState::closed)
                ScreenSwitchControl::OpenScreen(target.Get(), instant);
            break;
    }
}

void ScreenInteraction_Navigation::Reflect(engine::Reflector& r) {
    r.Field("navigation", navigation);
    r.Field("target", target);
    r.Field("instant", instant);
    r.Field("previousNavigation", previousNavigation);
    r.Field("backTargetLayer", backTargetLayer);
}

}  // namespace WispModules::ScreenControl
