#pragma once
// Something that follows a value bar (an edge marker, a read-out, a volume link): the bar
// calls it after every change of its shown value.

namespace WispModules::ScreenControl {

class IValueBarElement {
public:
    virtual ~IValueBarElement() = default;
    /// Called by the bar after it redrew; may be called before the element's own set-up.
    virtual void UpdateBarElement() = 0;
};

}  // namespace WispModules::ScreenControl
