#pragma once
// A read-out of a bar: its value, value / maximum, or a whole percentage.

#include "engine/core/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "modules/screencontrol/ValueBarElement.h"

#include <string>

namespace engine {
class Text;
}

namespace WispModules::ScreenControl {

class ValueBarElement_Text : public ValueBarElement<> {
public:
    enum class Mode { absolute = 0, relative = 1, percentage = 2 };

    /// The first text below the element (inactive ones included) when not set.
    engine::Ref<engine::Text> text;
    Mode mode = Mode::percentage;

    /// What the read-out shows for the bar now.
    static std::string Format(Mode mode, float value, float maximum, float percentage);

    void UpdateBarElement() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;
};

}  // namespace WispModules::ScreenControl

MOODSLOPE_ENUM_NAMES(WispModules::ScreenControl::ValueBarElement_Text::Mode, "absolute", "relative",
                     "percentage");
