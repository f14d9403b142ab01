#pragma once
// A kind's settings: inline on the component, or bound to a shared effect asset. Unlike a
// plain value reference it hands out the settings object itself, never a copy, since effect
// controllers tell components apart by the settings object they use. Authored as
//     "settings": {"constant": {"reactions": [...]}}
//     "settings": {"useVariable": true, "contentObject": "data/effects/panelFade"}

#include "engine/reflect/Reflector.h"
#include "modules/objecteffects/EffectAsset.h"

#include <memory>

namespace WispModules::ObjectEffects {

template <class S, class A>
class EffectSettingsReference {
public:
    bool useVariable = false;
    /// Inline settings; absent until authored or set.
    std::unique_ptr<S> constant;
    A* contentObject = nullptr;

    /// The settings in use, or nullptr when there are none (nothing authored, or a binding to
    /// an asset that is missing).
    S* value() const {
        return useVariable ? (contentObject ? &contentObject->settings : nullptr) : constant.get();
    }
    void SetVariable(A* asset) {
        contentObject = asset;
        useVariable = true;
    }
    S& SetConstant() {
        if (!constant) constant = std::make_unique<S>();
        useVariable = false;
        return *constant;
    }

    void Reflect(engine::Reflector& r) {
        r.Field("useVariable", useVariable);
        if ((r.isReading() || constant) && r.EnterMember("constant")) {
            if (!constant) constant = std::make_unique<S>();
            r.Visit(*constant);
            r.LeaveMember();
            if (r.isReading()) constant->ReportUnanswerable("Inline effect settings");
        }
        r.Field("contentObject", contentObject);
    }
};

}  // namespace WispModules::ObjectEffects
