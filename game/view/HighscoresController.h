#pragma once
// The height and speed read-outs and their highs for this scene (they are not stored).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class TextMesh;
}

namespace WispModules::UtilityCollection {
class GameEvent;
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
    /// Raised when the height (speed) passes a high set by an earlier climb (the read-out's
    /// pulse listens); the first climb of a run only sets the high. Optional.
    WispModules::UtilityCollection::GameEvent* heightHighBeaten = nullptr;
    WispModules::UtilityCollection::GameEvent* speedHighBeaten = nullptr;
    /// How far (displayed units) a value must fall below its high before passing the high
    /// again counts as beating it, so a rider wobbling on a crest does not pulse every frame.
    float rearmBelow = 1.0f;

    /// What a read-out shows for `value`: a whole number, halves to the even neighbour,
    /// never below 0.
    static std::string Display(float value);

    void Reflect(engine::Reflector& r) override;
    void LateUpdate() override;

private:
    /// Takes `value` as the new high when greater; raises `beaten` when it passes an armed high.
    void Track(float value, float& high, bool& armed, const engine::Ref<engine::TextMesh>& text,
               WispModules::UtilityCollection::GameEvent* beaten) const;
    bool heightArmed_ = false;
    bool speedArmed_ = false;
};
