#pragma once
// Flips the control's selection on press or on release: a switch.

#include "modules/screencontrol/ScreenInteraction.h"
#include "modules/utilitycollection/Enums.h"

namespace WispModules::ScreenControl {

class ScreenInteraction_Toggle : public ScreenInteraction {
public:
    UtilityCollection::InteractionType interaction = UtilityCollection::InteractionType::released;

    void InteractStart() override;
    void InteractRelease() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    void Flip();
};

}  // namespace WispModules::ScreenControl
