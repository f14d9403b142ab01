/*
 * Blending accumulates each layer's fill-weighted colour and alpha in a Blend, which is then laid
 * over the base once all layers are in. Only the strongest fill hides the base, so layer order
 * affects neither cover. The moving variant changes its fill over time and blends like any other
 * layer.
 */
#include "modules/dynamicvariables/ColorSetting.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace WispModules::DynamicVariables {

ColorSetting ColorSetting::From(const ColorSetting& copy) {
    ColorSetting setting;
    // Copies the pointer, unlike the copy constructor, which allocates a new reference.
    setting.color = copy.color;
    setting.colorUse = copy.colorUse;
    return setting;
}

ColorSetting::ColorSetting(const ColorSetting& other)
    : color(std::make_shared<ColorReference>(*other.color)), colorUse(other.colorUse), fill(other.fill) {}

ColorSetting& ColorSetting::operator=(const ColorSetting& other) {
    if (this != &other) {
        color = std::make_shared<ColorReference>(*other.color);
        colorUse = other.colorUse;
        fill = other.fill;
    }
    return *this;
}

void ColorSetting::Blend::Add(const ColorSetting& setting) {
    const engine::Color v = setting.color->value();
    const float f = setting.fill;
    if (setting.colorUse == ColorUse::full || setting.colorUse == ColorUse::colorOnly) {
        sum += v * f;
        // Fills of 0.5 and 0.25 give a cover of 0.5, while the sum holds both weighted colours.
        colorCover = std::max(colorCover, f);
    }
    if (setting.colorUse == ColorUse::full || setting.colorUse == ColorUse::alphaOnly) {
        alphaSum += v.a * f;
        alphaCover = std::max(alphaCover, f);
    }
}

engine::Color ColorSetting::Blend::Over(const engine::Color& baseColor) const {
    // The summed alpha of full layers is not used: alpha has its own sum and cover.
    engine::Color result = baseColor * (1.0f - colorCover) + sum;
    // With base alpha 1 and one layer of alpha 0 at fill 0.25, the result is 0.75.
    result.a = baseColor.a * (1.0f - alphaCover) + alphaSum;
    return result;
}

void ColorSetting::Reflect(engine::Reflector& r) {
    r.Field("color", *color);
    r.Field("colorUse", colorUse);
    r.Field("fill", fill);
}

void ColorSettingMoving::Update(float time) {
    if (time < 0.0f) time = engine::Time::deltaTime();
    fill = speed.Move(fill, target, time);
}

void ColorSettingMoving::Reflect(engine::Reflector& r) {
    ColorSetting::Reflect(r);
    r.Field("target", target);
    r.Field("speed", speed);
}

}  // namespace WispModules::DynamicVariables
