#pragma once
// An entity trigger that can also say from which side its object comes in or goes out (a
// carousel item, a page sliding sideways). On a directional start with direction d (not 0) an
// appearance also fires "ET-Increase" (d > 0) or "ET-Decrease", then "ET-Set" with -d,
// instantly, and "ET-Set" with 0: effects answering "ET-Set" jump the object to the side -d and
// move it to the centre. A disappearance fires "ET-Increase" / "ET-Decrease" and "ET-Set" with
// d: out toward the side d. All calls of one transition are one fire with the entity's
// completion, so the entity waits for the slide as well.

#include "modules/objecteffects/EffectTriggerEntity.h"

namespace WispModules::ObjectEffects {

class DirectionalEntity : public EffectTriggerEntity {
public:
    /// The side of the last directional start: +1, -1, or 0 for none.
    int currentDirection = 0;
    /// True only while a directional start announces itself to the effects.
    bool useDirection = false;

    /// StartAppearing coming in from the side opposite to `direction`.
    void StartAppearingInDirection(int direction);
    /// StartDisappearing going out toward `direction`.
    void StartDisappearingInDirection(int direction);

protected:
    void Setup() override;
    int ExtraCalls(bool appearing, bool instant, std::span<EffectCall, kMaxExtraCalls> extra) override;

private:
    EffectEventType* increase_ = nullptr;
    EffectEventType* decrease_ = nullptr;
    EffectEventType* set_ = nullptr;
};

}  // namespace WispModules::ObjectEffects
