#pragma once
// A marker riding on the edge of an image bar's fill: its anchors sit on the fill edge along
// the fill axis. Radial fills have no straight edge: it hides itself.

#include "modules/screencontrol/ValueBarElement.h"
#include "modules/screencontrol/ValueBar_Image.h"

namespace WispModules::ScreenControl {

class ValueBarElement_ImageEdge : public ValueBarElement<ValueBar_Image> {
public:
    void UpdateBarElement() override;
};

}  // namespace WispModules::ScreenControl
