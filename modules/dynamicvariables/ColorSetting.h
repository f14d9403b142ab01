#pragma once
// Colour layers blended over a base colour by their fill amounts.

#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/dynamicvariables/ValueReference.h"

#include <memory>
#include <type_traits>

namespace WispModules::DynamicVariables {

enum class ColorUse { full = 0, nothing = 1, colorOnly = 2, alphaOnly = 3 };

class ColorSetting {
public:
    ColorSetting() = default;
    /// A layer over the very colour reference of `copy` (a later change of its constant or
    /// binding shows in both), with its use and no fill.
    static ColorSetting From(const ColorSetting& copy);
    virtual ~ColorSetting() = default;
    /// A plain copy owns a copy of the colour reference.
    ColorSetting(const ColorSetting& other);
    ColorSetting& operator=(const ColorSetting& other);

    /// Never null; shared with the settings built From this one.
    std::shared_ptr<ColorReference> color = std::make_shared<ColorReference>();
    ColorUse colorUse = ColorUse::full;
    /// How strongly this layer covers the base, 0..1 in practice.
    float fill = 0.0f;

    /// Layers add up weighted by their fills; the base shows through by one minus the
    /// strongest fill (colour and alpha separately). `colors` is any range of settings or of
    /// pointers to them (null pointers are skipped).
    template <class Range>
    static engine::Color Combine(const engine::Color& baseColor, const Range& colors) {
        Blend blend;
        for (const auto& setting : colors) {
            if constexpr (std::is_pointer_v<std::decay_t<decltype(setting)>>) {
                if (setting) blend.Add(*setting);
            } else {
                blend.Add(setting);
            }
        }
        return blend.Over(baseColor);
    }
    /// The layers over a white base.
    template <class Range>
    static engine::Color Combine(const Range& colors) {
        return Combine(engine::Color(1.0f), colors);
    }

    void Reflect(engine::Reflector& r);

private:
    struct Blend {
        engine::Color sum{0.0f};
        float alphaSum = 0.0f;
        float colorCover = 0.0f;
        float alphaCover = 0.0f;
        void Add(const ColorSetting& setting);
        engine::Color Over(const engine::Color& baseColor) const;
    };
};

class ColorSettingMoving : public ColorSetting {
public:
    /// The fill to move toward.
    float target = 0.0f;
    LerpMoveValue speed{0.0f, 0.0f};

    bool atTarget() const { return fill == target; }
    /// A negative time means this frame's scaled step.
    virtual void Update(float time);
    void Reflect(engine::Reflector& r);
};

}  // namespace WispModules::DynamicVariables

MOODSLOPE_ENUM_NAMES(WispModules::DynamicVariables::ColorUse, "full", "nothing", "colorOnly", "alphaOnly");
