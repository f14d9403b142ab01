#pragma once
// Tints a sprite renderer, an interface graphic or a mesh's material: colour layers from the
// settings blend over the colour the target had at set-up, each at its own fill. A reaction
// drives one layer's fill toward its value (by the multiplier) and every other layer's to 0, and
// completes when every fill has arrived.

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "modules/dynamicvariables/ColorSetting.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"

#include <vector>

namespace WispModules::ObjectEffects {

class EffectColorReaction : public EffectReaction {
public:
    /// The layer of the settings this reaction drives.
    int colorIndex = 0;
    /// The layer's fill at a multiplier of 1 (and 1 − value at 0).
    float value = 1.0f;
    bool instant = false;
    void Reflect(engine::Reflector& r);
};

class EffectColorSettings : public EffectSettingsProgress<EffectColorReaction> {
public:
    std::vector<DynamicVariables::ColorSettingMoving> colorSettings;
    void Reflect(engine::Reflector& r);
};

class EffectColorVR
    : public EffectSettingsReference<EffectColorSettings,
                                     EffectAssetOf<EffectColorSettings, EffectColorReaction>> {};

class EffectColor : public EffectBehaviour<EffectColorSettings, EffectColorReaction, EffectColorVR> {
public:
    /// Found at set-up on the object or below it; never added.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Graphic> graphic;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Color baseColor{1.0f};
    /// This object's layers: the settings' colours, with fills of their own.
    std::vector<DynamicVariables::ColorSettingMoving> colorSettings;

    void Refresh() override { Write(); }
    void LateUpdate() override;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectColorReaction& reaction, float multiplier, bool instant) override;

private:
    bool AllAtTarget() const;
    void SyncFromSettings();
    void Write();
};

class EffectColorAsset
    : public EffectAssetFor<EffectColor, EffectColorSettings, EffectColorReaction, EffectColorVR> {};

}  // namespace WispModules::ObjectEffects
