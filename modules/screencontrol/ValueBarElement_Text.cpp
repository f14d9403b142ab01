/*
 * Turns a bar's numbers into a string and hands it to a label only when the string differs from
 * the one shown. Setup settles which label to use before the base Setup, since registering with
 * the bar already causes an update. Format keeps no state and depends on its arguments alone.
 */
#include "modules/screencontrol/ValueBarElement_Text.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

#include <array>
#include <charconv>
#include <cmath>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ValueBarElement_Text, "ValueBarElement_Text")

namespace WispModules::ScreenControl {

namespace {
/// The shortest text that reads back as the same float ("0.5", "3", "12.25").
std::string Shortest(float v) {
    // to_chars ignores the locale, so the decimal separator is a point everywhere. It writes no
    // terminator, which is why the string is built from the start and end pointers; 32 characters
    // hold any float in this form.
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string();
}
}  // namespace

std::string ValueBarElement_Text::Format(Mode mode, float value, float maximum, float percentage) {
    switch (mode) {
        case Mode::absolute:
            return Shortest(value);
        case Mode::relative:
            return Shortest(value) + " / " + Shortest(maximum);
        case Mode::percentage: {
            // In float, as the bar computes it; halves go to the even neighbour (62.5 → 62).
            const float hundredths = percentage * 100.0f;
            // nearbyint obeys the current rounding mode, by default nearest with ties to even: a
            // fraction of 0.375 gives 37.5 and shows 38%.
            return std::to_string(static_cast<long>(std::nearbyint(hundredths))) + "%";
        }
    }
    // Reached only when mode holds a number outside the three enumerators.
    return {};
}

void ValueBarElement_Text::Setup() {
    if (!text) text = engine::Ref<engine::Text>(gameObject().GetComponentInChildren<engine::Text>(true));
    ValueBarElement::Setup();
}

void ValueBarElement_Text::UpdateBarElement() {
    ValueBarElement::UpdateBarElement();
    ValueBar* bar = valueBar();
    engine::Text* t = text.Get();
    if (!bar || !t) return;
    std::string shown = Format(mode, bar->value(), bar->maxValue(), bar->percentage());
    if (shown != t->text) t->SetText(std::move(shown));
}

void ValueBarElement_Text::Reflect(engine::Reflector& r) {
    r.Field("text", text);
    r.Field("mode", mode);
}

}  // namespace WispModules::ScreenControl
