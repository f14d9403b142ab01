#include "game/view/HighscoresController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/world/WorldProgressionController.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(HighscoresController)

namespace {

void Show(const engine::Ref<engine::TextMesh>& text, float value) {
    if (engine::TextMesh* t = text.Get()) t->text = HighscoresController::Display(value);
}

}  // namespace

std::string HighscoresController::Display(float value) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(value));
    return std::to_string(static_cast<long long>(std::max(0.0, rounded)));
}

void HighscoresController::Reflect(engine::Reflector& r) {
    r.Field("textHeight", textHeight);
    r.Field("textHeightHigh", textHeightHigh);
    r.Field("textSpeed", textSpeed);
    r.Field("textSpeedHigh", textSpeedHigh);
    r.Field("multiplier", multiplier);
}

void HighscoresController::LateUpdate() {
    WorldProgressionController* world = WorldProgressionController::GetInstance(*this);
    PlayerCharacterController* rider = world ? world->player() : nullptr;
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    if (!rider || !main) return;
    const float height = (rider->transform().position().y - main->groundLevel) * multiplier;
    Show(textHeight, height);
    if (height > heightHigh) {
        heightHigh = height;
        Show(textHeightHigh, height);
    }
    const float speed = rider->velocity().x * multiplier;
    Show(textSpeed, speed);
    if (speed > speedHigh) {
        speedHigh = speed;
        Show(textSpeedHigh, speed);
    }
}
