#pragma once
// The checks every switch passes before it runs: the stack's closing of same-layer screens,
// the additional check (anyone may veto or add screens), the per-layer check (the switch
// catchers) and the locks.

#include "engine/core/Component.h"
#include "modules/screencontrol/ScreenList.h"
#include "modules/singletons/ISingleton.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace WispModules::ScreenControl {

class NavigationStack;

/// Several checks under one name; the answer is the last registered check's answer (every
/// check still runs, in registration order). Starts with one check that answers true.
template <class... Args>
class MulticastCheck {
public:
    using Check = std::function<bool(Args...)>;
    MulticastCheck() {
        Add([](Args...) { return true; });
    }
    std::uint64_t Add(Check check) {
        checks_.emplace_back(++next_, std::move(check));
        return next_;
    }
    void Remove(std::uint64_t id) {
        std::erase_if(checks_, [id](const auto& c) { return c.first == id; });
    }
    bool Call(Args... args) const {
        bool answer = true;
        const auto copy = checks_;  // a check may add or remove checks
        for (const auto& c : copy) answer = c.second(args...);
        return answer;
    }

private:
    std::vector<std::pair<std::uint64_t, Check>> checks_;
    std::uint64_t next_ = 0;
};

class SwitchChecker : public engine::Component, public Singletons::ISingletonComponent {
public:
    /// (open, close, stack): may add screens to open or close; false blocks.
    MulticastCheck<ScreenList&, ScreenList&, const ScreenList&> onScreenSwitchCheck;
    /// (layer, open, close, stack): asked once per layer the switch touches.
    MulticastCheck<int, ScreenList&, ScreenList&, const ScreenList&> onScreenLayerSwitchCheck;

    void Setup() override {}

    /// Appends to `close` the open stack screens on the layers being opened.
    void CheckNavigationStackSwitch(const ScreenList& open, ScreenList& close,
                                    const NavigationStack& stack) const;
    bool CheckAdditionalSwitch(ScreenList& open, ScreenList& close, const ScreenList& stack) const;
    bool CheckLayerSwitch(ScreenList& open, ScreenList& close, const ScreenList& stack) const;
    bool CheckAllowedSwitch(const ScreenList& open, const ScreenList& close) const;
};

}  // namespace WispModules::ScreenControl
