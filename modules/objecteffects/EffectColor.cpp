/*
 * Mixes colour layers over a base colour and paints the result on the renderers found at set-up.
 * The settings can be shared between objects, so the component keeps layers of its own: colour,
 * use and speed come from the settings, while fill and target belong to the object. A reaction
 * sets the targets, then LateUpdate syncs the layers, moves the fills, paints and reports arrival.
 */
#include "modules/objecteffects/EffectColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

namespace {
// Used both to read the base colour and to write the tint, so the two stay on the same property.
constexpr const char* kMaterialColor = "_Color";
}  // namespace

void EffectColorReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("colorIndex", colorIndex);
    r.Field("value", value);
    r.Field("instant", instant);
}

void EffectColorSettings::Reflect(engine::Reflector& r) {
    EffectSettingsProgress::Reflect(r);
    r.Field("colorSettings", colorSettings);
}

void EffectColor::OnSetupSettings() {
    spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    graphic = gameObject().GetComponentInChildren<engine::Graphic>(true);
    meshRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    // The last target found gives the base.
    if (spriteRenderer) baseColor = spriteRenderer->color;
    if (graphic) baseColor = graphic->color;
    if (meshRenderer) baseColor = meshRenderer->material()->GetColor(kMaterialColor);
    // Emptied first because resize alone would keep the fills and targets of an earlier set-up.
    colorSettings.clear();
    colorSettings.resize(typedSettings()->colorSettings.size());
    SyncFromSettings();
}

void EffectColor::SyncFromSettings() {
    const EffectColorSettings* s = typedSettings();
    if (!s) return;
    // Layers added to a shared asset at run time start empty; removed ones go.
    colorSettings.resize(s->colorSettings.size());
    for (std::size_t i = 0; i < colorSettings.size(); ++i) {
        const DynamicVariables::ColorSettingMoving& source = s->colorSettings[i];
        DynamicVariables::ColorSettingMoving& layer = colorSettings[i];
        // Only authored fields are copied; assigning the whole layer would overwrite this object's
        // fill and target and break a tint in progress.
        layer.color = source.color;
        layer.colorUse = source.colorUse;
        layer.speed.mode = source.speed.mode;
        layer.speed.Copy(source.speed);
    }
}

void EffectColor::TriggerReactionEffects(const EffectColorReaction& reaction, float multiplier,
                                         bool instant) {
    if (!hasSetupSettings) return CompleteEffect();
    // The bound is the layer count of the last sync, so a layer just added to the settings is
    // accepted only after the next LateUpdate.
    if (reaction.colorIndex < 0 || reaction.colorIndex >= static_cast<int>(colorSettings.size())) {
        engine::Log::Error("Effect Color reaction {} color index out of bounds!", gameObject().name());
        return CompleteEffect();
    }
    const float v = reaction.value;
    for (std::size_t i = 0; i < colorSettings.size(); ++i) {
        auto& layer = colorSettings[i];
        // For a value of 0.8 the driven layer's target runs from 0.2 at multiplier 0 to 0.8 at 1;
        // a multiplier of 0.25 gives 0.2 + 0.25 * 0.6 = 0.35.
        layer.target =
            static_cast<int>(i) == reaction.colorIndex ? (1.0f - v) + multiplier * (2.0f * v - 1.0f) : 0.0f;
        if (instant || reaction.instant) layer.fill = layer.target;
    }
    if (instant || reaction.instant) Write();
    const bool arrived = AllAtTarget();
    SetRunning(!arrived);
    if (arrived) CompleteEffect();
}

void EffectColor::LateUpdate() {
    if (!hasSetupSettings) return;
    SyncFromSettings();
    const float dt = deltaTime();
    // Taken before the fills move, so completion is reported on the frame of arrival and not again
    // on each resting frame.
    const bool wasMoving = !AllAtTarget();
    for (auto& layer : colorSettings) layer.Update(dt);
    Write();
    if (wasMoving && AllAtTarget()) {
        SetRunning(false);
        CompleteEffect();
    }
}

bool EffectColor::AllAtTarget() const {
    for (const auto& layer : colorSettings)
        if (!layer.atTarget()) return false;
    return true;
}

void EffectColor::Write() {
    // Starts from the stored base, not the colour now shown; otherwise the tint would build up
    // from frame to frame.
    const engine::Color color = DynamicVariables::ColorSetting::Combine(baseColor, colorSettings);
    if (spriteRenderer) spriteRenderer->color = color;
    if (graphic) graphic->color = color;
    if (meshRenderer) meshRenderer->material()->SetColor(kMaterialColor, color);
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectColor, "EffectColor")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectColorAsset, "EffectColorAsset")
