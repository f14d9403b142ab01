/*
 * Hands the reflected frame rate to the application when the component awakes.
 */
#include "modules/utilitypresentation/FrameRateLimiter.h"

#include "engine/platform/Application.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::UtilityCollection {

void FrameRateLimiter::Reflect(engine::Reflector& r) {
    r.Field("targetFrameRate", targetFrameRate);
}

void FrameRateLimiter::Awake() {
    // This is the component's one call to the application, so changing targetFrameRate afterwards
    // has no effect by itself.
    engine::Application::SetTargetFrameRate(targetFrameRate);
}

}  // namespace WispModules::UtilityCollection

MOODSLOPE_COMPONENT_NAMED(WispModules::UtilityCollection::FrameRateLimiter, "FrameRateLimiter")
