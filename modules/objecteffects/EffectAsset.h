#pragma once
// Effect assets: settings of one kind shared by every object that uses them, and styles that
// list several. An EffectController on an object adds a component for each listed asset.
//     {"type": "EffectFloatAsset", "settings": {"reactions": [...], ...}}
//     {"type": "EffectStyle", "effects": ["data/effects/buttonSwell", ...]}

#include "engine/core/Log.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/Reflector.h"

#include <vector>

namespace WispModules::ObjectEffects {

class EffectController;
class EffectSettings;

class EffectAsset : public engine::DataAsset {
public:
    /// Makes sure `effectController`'s object has the components this asset stands for.
    virtual void VerifyEffectController(EffectController& effectController) { (void)effectController; }
};

/// An asset holding settings S (with reactions R); what a kind's settings reference binds to.
template <class S, class R>
class EffectAssetOf : public EffectAsset {
public:
    S settings;
    S& value() { return settings; }
    void SetValue(const S& v) { settings = v; }

    void Reflect(engine::Reflector& r) override { r.Field("settings", settings); }
    void OnLoaded() override { settings.ReportUnanswerable("Effect asset " + name()); }
};

/// The asset of component kind C, whose settings reference is VR.
template <class C, class S, class R, class VR>
class EffectAssetFor : public EffectAssetOf<S, R> {
public:
    /// Gives `component` a settings reference bound to this asset.
    void SetupComponent(C& component) { component.settings.SetVariable(this); }
    void VerifyEffectController(EffectController& effectController) override;
};

/// A list of effect assets (styles included) applied together.
class EffectStyle : public EffectAsset {
public:
    std::vector<EffectAsset*> effects;
    void VerifyEffectController(EffectController& effectController) override;
    void Reflect(engine::Reflector& r) override { r.Field("effects", effects); }
    void OnLoaded() override;
};

}  // namespace WispModules::ObjectEffects
