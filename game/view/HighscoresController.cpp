/*
 * Turns the rider's height and speed into displayed units once a frame, after the updates, and
 * shows each beside its high. Both values go through Track, which keeps the high and decides
 * whether passing it raises an event; each has its own high and armed flag.
 */
#include "game/view/HighscoresController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/world/WorldProgressionController.h"
#include "modules/utilitycollection/GameEvent.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(HighscoresController)

namespace {

void Show(const engine::Ref<engine::TextMesh>& text, float value) {
    if (engine::TextMesh* t = text.Get()) t->text = HighscoresController::Display(value);
}

}  // namespace

// For example, 2.5 gives "2", 3.5 gives "4", and -3.2 rounds to -3 and is then lifted to "0".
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
    r.Field("heightHighBeaten", heightHighBeaten);
    r.Field("speedHighBeaten", speedHighBeaten);
    r.Field("rearmBelow", rearmBelow);
}

// With a high of 10 and rearmBelow 1, falling to 9 arms the high but 9.5 does not. Once armed,
// 10.2 raises the event and disarms, so 10.5 on the next frame only moves the high on. Equalling
// the high changes neither the high nor its text.
void HighscoresController::Track(float value, float& high, bool& armed,
                                 const engine::Ref<engine::TextMesh>& text,
                                 WispModules::UtilityCollection::GameEvent* beaten) const {
    if (value <= high - rearmBelow) armed = true;
    if (value <= high) return;
    high = value;
    Show(text, value);
    if (armed && beaten) beaten->FireEvent();
    armed = false;
}

void HighscoresController::LateUpdate() {
    WorldProgressionController* world = WorldProgressionController::GetInstance(*this);
    PlayerCharacterController* rider = world ? world->player() : nullptr;
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    if (!rider || !main) return;
    const float height = (rider->transform().position().y - main->groundLevel) * multiplier;
    Show(textHeight, height);
    Track(height, heightHigh, heightArmed_, textHeightHigh, heightHighBeaten);
    // Only horizontal speed counts. Moving backwards gives a negative value, shown as 0 but passed
    // to Track as it is.
    const float speed = rider->velocity().x * multiplier;
    Show(textSpeed, speed);
    Track(speed, speedHigh, speedArmed_, textSpeedHigh, speedHighBeaten);
}
