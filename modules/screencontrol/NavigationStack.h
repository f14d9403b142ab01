#pragma once
// The order screens were opened in, oldest first, all layers mixed: what "previous" goes
// back to.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "modules/screencontrol/ScreenList.h"
#include "modules/singletons/ISingleton.h"

#include <vector>

namespace WispModules::ScreenControl {

class NavigationStack : public engine::Component, public Singletons::ISingletonComponent {
public:
    std::vector<engine::Ref<ScreenBase>> stack;

    void Setup() override {}

    /// The stack's live screens, oldest first.
    ScreenList Screens() const;
    bool OnStack(const ScreenBase* s) const;
    ScreenBase* GetLastOfLayer(int layer) const;
    ScreenBase* GetScreenOnLayer(int layer) const { return GetLastOfLayer(layer); }
    /// The entry below `from` on its layer (any entry below the top when `from` is null);
    /// null with fewer than two entries or when `from` is not on the stack.
    ScreenBase* GetPrevious(const ScreenBase* from) const;
    ScreenList GetAllOfLayer(int layer) const;
    ScreenList GetAllOfLayers(const std::vector<int>& layers) const;
    /// Records a passed switch (it may drop screens from `open`).
    void UpdateStack(ScreenList& open, const ScreenList& close);
    /// Drops destroyed screens.
    void CleanStack();
};

}  // namespace WispModules::ScreenControl
