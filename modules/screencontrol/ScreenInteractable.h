#pragma once
// A control the player can press: it keeps a small interaction state (pressed, hovered,
// selected, locked) from the event system's pointer and selection events and raises one
// event per change. A press released over the control is a release (a click). While its
// screen is neither opening nor open it ignores presses, hovers and releases.

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "modules/screencontrol/ScreenElement.h"

namespace engine {
class Text;
}

namespace WispModules::ScreenControl {

class ScreenInteractable : public ScreenElement,
                           public engine::INavigable,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::ISelectHandler,
                           public engine::IDeselectHandler,
                           public engine::ISubmitHandler {
public:
    engine::Event<> onInteractStart;
    engine::Event<> onInteractRelease;
    engine::Event<> onInteractEnd;
    engine::Event<> onHoverOn;
    engine::Event<> onHoverOff;
    /// The keys or the pad moved the event system's selection onto / off the control. It is
    /// the keyboard's hover: feedback shown for the pointer's hover is shown for it too.
    engine::Event<> onFocusOn;
    engine::Event<> onFocusOff;
    /// With `instant`.
    engine::Event<bool> onSelected;
    engine::Event<bool> onDeselected;
    engine::Event<> onLocked;
    engine::Event<> onUnlocked;

    /// The event system's own selection (keys, gamepad) may select this control.
    bool globalSelectable = false;
    /// A press goes on when the pointer leaves the control.
    bool holdInteractionOutsideBounds = false;

    bool isInteracting() const { return isInteracting_; }
    bool isHoverOver() const { return isHoverOver_; }
    /// The event system's selection is on the control and came from the keys or the pad (a
    /// press selects the control too, but the pointer's hover already shows that).
    bool isFocused() const { return isFocused_; }
    /// Hovered by the pointer or focused by the keys.
    bool isShownHovered() const { return isHoverOver_ || isFocused_; }
    bool isSelected() const { return isSelected_; }
    /// Selected, and not by a press of the pointer: a clicked button keeps the selection (the
    /// keys go on from it) without being marked as the keys' place until they move it.
    bool isSelectionShown() const { return isSelected_ && !selectedByPointer_; }
    /// False: locked.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);

    /// The last pointer event received.
    const engine::PointerEventData& eventData() const { return eventData_; }
    /// That event's pointer position, kept current while pressed or hovered (pixels).
    engine::Vector2 inputPosition() const { return inputPosition_; }
    engine::Vector2 relativeInputPosition() const;
    /// The first text under the control (inactive ones included), or null.
    engine::Text* text();

    void Select(bool instant);
    void Deselect(bool instant);
    /// A release made by code: ends the press and releases, no hover or drag condition.
    void ReleaseInteraction();
    void SetInputPosition(engine::Vector2 position) { inputPosition_ = position; }

    /// Whether its screen (if any) is opening or open, with no modal screen open over it.
    bool ScreenAllowsInput();

    // Event system entry points.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnSelect(engine::BaseEventData& e) override;
    void OnDeselect(engine::BaseEventData& e) override;
    /// Enter or the pad's A on the selected control: a press and its release.
    void OnSubmit(engine::BaseEventData& e) override;

    bool IsNavigable() const override;
    engine::GameObject& navigableObject() const override { return gameObject(); }

    void OnEnable() override;
    void OnDisable() override { Unregister(this); }
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Store(const engine::PointerEventData& e);
    void StartInteraction();
    void EndInteraction();
    void StartHover();
    void EndHover();

    bool isInteracting_ = false;
    bool isHoverOver_ = false;
    bool isFocused_ = false;
    bool isSelected_ = false;
    bool selectedByPointer_ = false;
    bool interactable_ = true;
    engine::PointerEventData eventData_;
    engine::Vector2 inputPosition_{0.0f};
    engine::Ref<engine::Text> _text;
    bool textLooked_ = false;
};

}  // namespace WispModules::ScreenControl
