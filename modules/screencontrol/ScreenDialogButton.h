#pragma once
// One option button of a dialog: it shows the option's text, hands its callback to the
// interaction below it, and fits its first child (the plate) to its own size, limited per axis
// to `maxSize`. Escape or the pad's B on a dialog button closes the dialog without choosing.

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/EventHandlers.h"
#include "modules/screencontrol/ScreenElement.h"

#include <functional>
#include <string>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace WispModules::ScreenControl {

class ScreenDialogButtonInteraction;

class ScreenDialogButton : public ScreenElement, public engine::ICancelHandler {
public:
    /// Canvas units; the first child never grows past it.
    engine::Vector2 maxSize{400.0f, 80.0f};
    /// The first text below the button when not set.
    engine::Ref<engine::Text> buttonText;

    /// The interaction below the button (looked up on first use).
    ScreenDialogButtonInteraction* interaction();
    /// Shows the button with `text`, choosing it runs `callback` (may be empty).
    void Enable(const std::string& text, std::function<void()> callback);

    void OnEnable() override { FitChild(); }
    void LateUpdate() override { FitChild(); }
    void OnCancel(engine::BaseEventData& e) override;
    void Reflect(engine::Reflector& r) override;

private:
    void FitChild();
    engine::Ref<ScreenDialogButtonInteraction> _interaction;
    bool interactionLooked_ = false;
    engine::Vector2 mySize_{-1.0f};
};

}  // namespace WispModules::ScreenControl
