#pragma once
// A kind of dialog (an authored data asset, "data/dialogs/..."): it reaches its one dialog
// screen in the scene and opens it with an icon, a header, a body and a row of options. The
// dialog screen is authored in the scene with its layout; the asset never makes one.
//
// Authored as {"type": "ScreenDialogType"}; the dialog screen names it as its `dialogType`.

#include "modules/assetinstance/AssetInstance.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace WispModules::ScreenControl {

class ScreenDialog;

/// One button of a dialog: its text, and what choosing it does (may be empty: it only closes).
struct ScreenDialogOption {
    std::string text;
    std::function<void()> callback;
};

class ScreenDialogType final : public AssetInstance::AssetInstanceObject<ScreenDialogType, ScreenDialog> {
public:
    /// Each opens the dialog with the parts given (the others are none) and returns it, or
    /// nullptr (logged) when no dialog screen of this type is in the scene.
    ScreenDialog* OpenDialog(const std::string& body, std::vector<ScreenDialogOption> options);
    ScreenDialog* OpenDialog(const std::string& header, const std::string& body,
                             std::vector<ScreenDialogOption> options);
    ScreenDialog* OpenDialog(engine::Sprite* icon, const std::string& header, const std::string& body,
                             std::vector<ScreenDialogOption> options);

protected:
    /// A dialog needs its authored layout: there is nothing to make one from.
    bool CreationAllowed() override { return false; }
};

}  // namespace WispModules::ScreenControl
