#pragma once

#include "engine/core/Component.h"
#include "modules/dynamicvariables/ValueReference.h"

namespace WispModules::DynamicVariables {

/// Writes a fixed mode into its mode variable whenever it is enabled.
class ModeSetter final : public engine::Component {
public:
    IntReference modeAsset;
    int modeValue = 0;

    /// Written through to the shared variable the reference is bound to.
    void SetMode() { modeAsset.SetValue(modeValue); }

    void Reflect(engine::Reflector& r) override;
    void OnEnable() override { SetMode(); }
};

}  // namespace WispModules::DynamicVariables
