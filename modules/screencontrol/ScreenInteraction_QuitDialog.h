#pragma once
// Asks before quitting: on release it opens a dialog with a quit option, which quits the game,
// and a stay option, which only closes the dialog.

#include "modules/screencontrol/ScreenInteraction.h"

#include <string>

namespace WispModules::ScreenControl {

class ScreenDialogType;

class ScreenInteraction_QuitDialog : public ScreenInteraction {
public:
    /// An asset: lives for the run.
    ScreenDialogType* dialogType = nullptr;
    std::string header;
    std::string body;
    std::string quitText = "Quit";
    std::string stayText = "Stay";

    void InteractRelease() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::ScreenControl
