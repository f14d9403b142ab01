/*
 * Forwards a request for a dialog from the asset to the dialog screen in the scene. The shorter
 * overloads fill in a null icon and an empty header and end in the full one, which looks the
 * screen up through instance().
 */
#include "modules/screencontrol/ScreenDialogType.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenDialog.h"

MOODSLOPE_ASSET_NAMED(WispModules::ScreenControl::ScreenDialogType, "ScreenDialogType")

namespace WispModules::ScreenControl {

ScreenDialog* ScreenDialogType::OpenDialog(const std::string& body, std::vector<ScreenDialogOption> options) {
    return OpenDialog(nullptr, std::string(), body, std::move(options));
}

ScreenDialog* ScreenDialogType::OpenDialog(const std::string& header, const std::string& body,
                                           std::vector<ScreenDialogOption> options) {
    return OpenDialog(nullptr, header, body, std::move(options));
}

ScreenDialog* ScreenDialogType::OpenDialog(engine::Sprite* icon, const std::string& header,
                                           const std::string& body, std::vector<ScreenDialogOption> options) {
    ScreenDialog* dialog = instance();
    // Without a screen the options are dropped and no callback runs, so a caller that waits for a
    // choice must check for nullptr.
    if (!dialog) {
        engine::Log::Warning("No dialog screen of type '{}' in the scene: the dialog is not shown", name());
        return nullptr;
    }
    dialog->OpenDialog(icon, header, body, std::move(options));
    return dialog;
}

}  // namespace WispModules::ScreenControl
