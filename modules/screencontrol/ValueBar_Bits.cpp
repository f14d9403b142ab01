/*
 * Shows the bar's fraction by switching a list of objects on and off, in list order. The list is
 * authored or gathered by FillBits, and a redraw only reads it.
 */
#include "modules/screencontrol/ValueBar_Bits.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ValueBar_Bits, "ValueBar_Bits")

namespace WispModules::ScreenControl {

void ValueBar_Bits::FillBits() {
    bits.clear();
    for (auto& child : gameObject().children()) bits.emplace_back(child.get());
}

void ValueBar_Bits::UpdateValueBar() {
    // A partly reached pip stays off: four pips at 0.5 give 2, so pips 1 and 2 are on, while 0.49
    // gives 1.96 and leaves only the first on.
    const float filled = percentage() * static_cast<float>(bits.size());
    for (std::size_t k = 1; k <= bits.size(); ++k)
        if (engine::GameObject* bit = bits[k - 1].Get()) bit->SetActive(filled >= static_cast<float>(k));
}

void ValueBar_Bits::Reflect(engine::Reflector& r) {
    ValueBar::Reflect(r);
    r.Field("bits", bits);
}

}  // namespace WispModules::ScreenControl
