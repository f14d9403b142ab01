#pragma once
// 2D lights. What the game needs is the global light: every lit material is multiplied by
// the sum of the enabled global lights' colour times intensity (white when there are none).

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"

#include <vector>

namespace engine {

enum class Light2DType { global };

class Light2D : public Component {
public:
    Light2DType lightType = Light2DType::global;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;

    /// The light lit materials are multiplied by this frame.
    static Color GlobalLight();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::Light2DType, "global");
