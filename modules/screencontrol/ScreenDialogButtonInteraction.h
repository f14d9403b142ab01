#pragma once
// What a dialog button does when chosen: on the press phase it is set to, and only while its
// dialog is opening or open, it closes the dialog first and then runs the option's callback.

#include "modules/screencontrol/ScreenInteraction.h"
#include "modules/utilitycollection/Enums.h"

#include <functional>

namespace WispModules::ScreenControl {

class ScreenDialogButtonInteraction : public ScreenInteraction {
public:
    /// Set by the dialog for the option shown; may be empty.
    std::function<void()> callback;
    UtilityCollection::InteractionType triggerOnInteraction = UtilityCollection::InteractionType::released;

    void InteractStart() override;
    void InteractRelease() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Choose();
};

}  // namespace WispModules::ScreenControl
