#pragma once
// A panel kept inside the safe area: its lower-left and upper-right offsets become the insets
// of the safe-area canvas above it (with stretched anchors, the panel fills the safe part).

#include "engine/core/Component.h"

namespace WispModules::SafeAreaControl {

class SafeAreaCanvasController;

class SafeAreaController : public engine::Component {
public:
    void ResizeSafeArea(const SafeAreaCanvasController& canvas);
};

}  // namespace WispModules::SafeAreaControl
