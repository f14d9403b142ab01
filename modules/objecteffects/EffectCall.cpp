/*
 * Hands a call's event type, multiplier and instant flag to the reflector, under the members' own
 * names.
 */
#include "engine/reflect/Reflector.h"
#include "modules/objecteffects/EffectEventType.h"
#include "modules/objecteffects/EffectHit.h"

namespace WispModules::ObjectEffects {

void EffectCall::Reflect(engine::Reflector& r) {
    r.Field("eventType", eventType);
    r.Field("multiplier", multiplier);
    r.Field("instant", instant);
}

}  // namespace WispModules::ObjectEffects
