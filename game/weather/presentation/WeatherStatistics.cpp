/*
 * Registers a provider under the "weather" key that builds the JSON when it is called, from the
 * live WeatherController and the referenced light and overlay. Start registers it and OnDestroy
 * removes it. Without a WeatherController, intensity and target are reported as 0.
 */
#include "game/weather/presentation/WeatherStatistics.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/weather/WeatherController.h"
#include "game/weather/presentation/WeatherOverlayController.h"

MOODSLOPE_COMPONENT(WeatherStatistics)

namespace {
constexpr const char* kStatsKey = "weather";
}

void WeatherStatistics::Reflect(engine::Reflector& r) {
    r.Field("light", light);
    r.Field("overlay", overlay);
}

void WeatherStatistics::Start() {
    // The callback holds a Ref instead of a bare `this`, so it can test whether the component
    // still exists.
    engine::Ref<WeatherStatistics> self(this);
    engine::RunStats::SetProvider(kStatsKey, [self] {
        const WeatherController* weather =
            WeatherController::exists() ? WeatherController::instance() : nullptr;
        // Null stands for an object that was not there to ask, which keeps it apart from a real 0.
        nlohmann::ordered_json presented = {
            {"lightIntensity", nullptr}, {"lightColor", nullptr}, {"overlayAlpha", nullptr}};
        if (self) {
            if (const engine::Light2D* l = self->light.Get()) {
                presented["lightIntensity"] = l->intensity;
                presented["lightColor"] = {l->color.r, l->color.g, l->color.b};
            }
            // What the overlay shows: its material's opacity while it is drawn, else nothing.
            if (const WeatherOverlayController* o = self->overlay.Get()) {
                // An overlay that is switched off or inactive reports 0, whatever opacity its
                // material still holds.
                const engine::Renderer* renderer = o->gameObject().GetComponent<engine::Renderer>();
                const bool drawn = renderer && renderer->enabled() && o->gameObject().activeInHierarchy();
                presented["overlayAlpha"] =
                    drawn && o->sharedMaterial ? o->sharedMaterial->GetFloat("_alpha") : 0.0f;
            }
        }
        return nlohmann::ordered_json{{"intensity", weather ? weather->intensity() : 0.0f},
                                      {"target", weather ? weather->target : 0.0f},
                                      {"presented", presented}};
    });
}

void WeatherStatistics::OnDestroy() {
    engine::RunStats::RemoveProvider(kStatsKey);
}
