#pragma once
// Escape or the pad's B on an open screen goes back to the screen before it, as its back
// button does, whatever control is selected (or none, for a mouse player). The key is then
// spent: the run's own Escape (pause, resume) does not also act on it.

#include "engine/ui/EventHandlers.h"
#include "modules/screencontrol/ScreenElement.h"

class ScreenCancelBack final : public WispModules::ScreenControl::ScreenElement,
                               public engine::ICancelHandler {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnCancel(engine::BaseEventData& e) override;
};
