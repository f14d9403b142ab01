/*
 * Drives one option button: Enable puts the option's text on the label and its callback on the
 * interaction below, then activates the object. Choosing is done by that interaction, while
 * cancelling is handled here and closes the screen without touching the callback. The first child
 * is refitted on enable and in LateUpdate, but written to only when the button's size has changed.
 */
#include "modules/screencontrol/ScreenDialogButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenDialogButtonInteraction.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenDialogButton, "ScreenDialogButton")

namespace WispModules::ScreenControl {

// The flag is kept apart from the reference so that a failed search is remembered too: a button
// with no interaction at the first call keeps returning null.
ScreenDialogButtonInteraction* ScreenDialogButton::interaction() {
    if (!interactionLooked_) {
        interactionLooked_ = true;
        _interaction = engine::Ref<ScreenDialogButtonInteraction>(
            gameObject().GetComponentInChildren<ScreenDialogButtonInteraction>(true));
    }
    return _interaction.Get();
}

// The callback is overwritten even by an empty one, so a reused button cannot run its former
// option. Activation comes last, when text and callback are in place.
void ScreenDialogButton::Enable(const std::string& text, std::function<void()> callback) {
    if (!buttonText)
        buttonText = engine::Ref<engine::Text>(gameObject().GetComponentInChildren<engine::Text>(true));
    if (engine::Text* t = buttonText.Get()) t->SetText(text);
    if (ScreenDialogButtonInteraction* i = interaction()) i->callback = std::move(callback);
    gameObject().SetActive(true);
}

void ScreenDialogButton::OnCancel(engine::BaseEventData& e) {
    ScreenBase* s = screen();
    if (!s || !s->isOpen()) return;
    e.used = true;
    ScreenSwitchControl::CloseScreen(s, false);
}

void ScreenDialogButton::FitChild() {
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (!own || gameObject().children().empty()) return;
    const engine::Vector2 size(own->rect().width, own->rect().height);
    // mySize_ starts at (-1, -1), so the first call passes the test even for an empty rect: size
    // (0, 0) gives a difference of (1, 1) and a squared length of 2.
    const engine::Vector2 d = size - mySize_;
    // Only a real change of size is applied (the layout may wobble by rounding).
    if (glm::dot(d, d) < 9.99999944e-11f) return;
    mySize_ = size;
    auto* child = gameObject().children().front()->GetComponent<engine::RectTransform>();
    if (!child) return;
    // Each axis is limited alone: with the default maxSize of 400 by 80, a button of 500 by 60
    // gives its child 400 by 60.
    child->SetSizeWithCurrentAnchors(0, std::min(size.x, maxSize.x));
    child->SetSizeWithCurrentAnchors(1, std::min(size.y, maxSize.y));
}

void ScreenDialogButton::Reflect(engine::Reflector& r) {
    r.Field("maxSize", maxSize);
    r.Field("buttonText", buttonText);
}

}  // namespace WispModules::ScreenControl
