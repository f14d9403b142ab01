#pragma once

#include "engine/reflect/Reflector.h"

namespace WispModules::UtilityCollection {

/// One of the 32 object layers.
class ObjectLayer {
public:
    int layerIndex() const { return _layerIndex; }
    int mask() const { return 1 << (_layerIndex & 31); }
    /// Only 1..31 are taken; layer 0 can only come from authored data.
    void SetLayer(int index) {
        if (index > 0 && index < 32) _layerIndex = index;
    }
    operator int() const { return _layerIndex; }

    void Reflect(engine::Reflector& r) { r.Field("layerIndex", _layerIndex); }

private:
    int _layerIndex = 0;
};

}  // namespace WispModules::UtilityCollection
