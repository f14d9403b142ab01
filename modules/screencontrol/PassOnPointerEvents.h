#pragma once
// Lets the pointer through to what lies below: a press, drag or hover on this object is handed
// on to the object right below it at the pointer (and only to that object, not its parents),
// so an overlay can notice the pointer without stealing it.

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace WispModules::ScreenControl {

class PassOnPointerEvents : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
public:
    engine::GameObject* nextDown() const { return nextDown_.Get(); }
    engine::GameObject* nextDrag() const { return nextDrag_.Get(); }
    engine::GameObject* nextHover() const { return nextHover_.Get(); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    /// The object right below this one at the pointer (the second hit), or null.
    engine::GameObject* Below(const engine::PointerEventData& e) const;
    engine::Ref<engine::GameObject> nextDown_, nextDrag_, nextHover_;
};

}  // namespace WispModules::ScreenControl
