#pragma once
// What a child tells the layout group that arranges it: sizes it would like (negative: not
// set, the group asks the child's graphic or its own size), a share of spare room, or to be
// left out of the layout altogether.

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    /// Shares of spare room along each axis (0: none).
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
