#pragma once
// On release: opens a target screen, closes its own, opens the next screen of its layer among
// its screen's siblings, goes back, or toggles a target.

#include "engine/reflect/EnumNames.h"
#include "modules/screencontrol/ScreenInteraction.h"

namespace WispModules::ScreenControl {

class ScreenBase;

enum class NavigationType { openTarget = 0, close = 1, next = 2, previous = 3, toggleTarget = 4 };
enum class PreviousNavigationType { regular = 0, global = 1, targetLayer = 2 };

class ScreenInteraction_Navigation : public ScreenInteraction {
public:
    NavigationType navigation = NavigationType::openTarget;
    engine::Ref<ScreenBase> target;
    bool instant = false;
    PreviousNavigationType previousNavigation = PreviousNavigationType::regular;
    int backTargetLayer = 0;

    void InteractRelease() override;
    void Reflect(engine::Reflector& r) override;

private:
    bool HasTarget();
    ScreenBase* NextScreen();
};

}  // namespace WispModules::ScreenControl

MOODSLOPE_ENUM_NAMES(WispModules::ScreenControl::NavigationType, "openTarget", "close", "next", "previous",
                     "toggleTarget");
MOODSLOPE_ENUM_NAMES(WispModules::ScreenControl::PreviousNavigationType, "regular", "global", "targetLayer");
