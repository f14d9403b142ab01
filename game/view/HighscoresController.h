#pragma once
// The height and speed read-outs and their highs for this scene (they are not stored).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class TextMesh;
}

class HighscoresController final : public engine::Component {
public:
    engine::Ref<engine::TextMesh> textHeight;
    engine::Ref<engine::TextMesh> textHeightHigh;
    engine::Ref<engine::TextMesh> textSpeed;
    engine::Ref<engine::TextMesh> textSpeedHigh;
    /// World units to displayed units.
    float multiplier = 1.0f;
    float heightHigh = 0.0f;
    float speedHigh = 0.0f;

    /// What a read-out shows for `value`: a whole number, halves to the even neighbour,
    /// never below 0.
    static std::string Display(float value);

    void Reflect(engine::Reflector& r) override;
    void LateUpdate() override;
};
