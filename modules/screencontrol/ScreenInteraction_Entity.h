#pragma once
// On release: shows, hides or toggles an entity.

#include "engine/reflect/EnumNames.h"
#include "modules/screencontrol/ScreenInteraction.h"

namespace WispModules::Entities {
class Entity;
}

namespace WispModules::ScreenControl {

enum class TriggerMode { show = 0, hide = 1, toggle = 2 };

class ScreenInteraction_Entity : public ScreenInteraction {
public:
    engine::Ref<Entities::Entity> target;
    TriggerMode mode = TriggerMode::toggle;

    void InteractRelease() override;
    void Reflect(engine::Reflector& r) override;
};

/// Shows an entity while the control is selected (hides it, with `reverse`).
class ScreenInteraction_SelectEntity : public ScreenInteraction {
public:
    engine::Ref<Entities::Entity> entitySelect;
    bool reverse = false;

    void Selected(bool instant) override { Show(!reverse, instant); }
    void Deselected(bool instant) override { Show(reverse, instant); }
    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Show(bool visible, bool instant);
};

}  // namespace WispModules::ScreenControl

MOODSLOPE_ENUM_NAMES(WispModules::ScreenControl::TriggerMode, "show", "hide", "toggle");
