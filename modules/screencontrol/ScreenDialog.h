#pragma once
// A dialog screen: an icon, a header, a body text and a row of option buttons. Opening it
// fills those in (hiding the parts that are empty), makes or reuses one button per option and
// opens the screen; choosing an option closes it and then runs the option. The buttons made
// for a longer dialog stay, hidden, for the next one. The last option's button is selected
// when it opens, so the keys and the pad act on the dialog at once; when it closes, the
// selection goes back to where it was (the button that opened it).

#include "engine/core/Ref.h"
#include "modules/dynamicvariables/ValueReference.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenDialogType.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace WispModules::ScreenControl {

class ScreenDialogButton;

class ScreenDialog : public ScreenBase {
public:
    /// The asset that reaches this dialog (an asset: lives for the run).
    ScreenDialogType* dialogType = nullptr;
    /// The one button of a dialog opened without options.
    DynamicVariables::StringReference defaultButtonText{std::string("OK")};
    engine::Ref<engine::UiImage> imageIcon;
    engine::Ref<engine::Text> textHeader;
    engine::Ref<engine::Text> textBody;
    /// Where new buttons are made.
    engine::Ref<engine::RectTransform> buttonParent;
    /// Copied for each button beyond the existing ones.
    engine::Ref<ScreenDialogButton> buttonTemplate;
    /// The buttons made so far, in option order.
    std::vector<engine::Ref<ScreenDialogButton>> buttons;

    void OpenDialog(engine::Sprite* icon, const std::string& header, const std::string& body,
                    std::vector<ScreenDialogOption> options);

    // The asset link.
    ScreenDialogType* asset() const { return dialogType; }
    void SetAssetField(ScreenDialogType* type) { dialogType = type; }
    /// Links the dialog to its type (a closed screen may be set up by others before it ever
    /// wakes). Public for the asset link, which sets up a dialog it hands out.
    void Setup() override;

    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    ScreenDialogButton* ButtonAt(std::size_t index);
    void ReturnSelection();
    engine::Ref<engine::GameObject> returnSelection_;
};

}  // namespace WispModules::ScreenControl
