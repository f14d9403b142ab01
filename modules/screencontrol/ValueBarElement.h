#pragma once
// The base of what follows a value bar: it finds its bar of kind T on its object or above
// (inactive objects included), registers with it and updates once at set-up, and unregisters
// when destroyed if the bar is still there. ValueBarElement<> follows any bar.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "modules/screencontrol/IValueBarElement.h"
#include "modules/screencontrol/ScreenElement.h"
#include "modules/screencontrol/ValueBar.h"

namespace WispModules::ScreenControl {

template <class T = ValueBar>
class ValueBarElement : public ScreenElement, public IValueBarElement {
public:
    /// The bar it follows (null when there is none above it).
    T* valueBar() {
        CheckSetup();
        return _valueBar.Get();
    }

    /// Makes sure the element is set up; kinds draw themselves after calling it.
    void UpdateBarElement() override { CheckSetup(); }

    void OnDestroy() override {
        if (T* bar = _valueBar.Get()) bar->RemoveElement(this);
    }

protected:
    void Setup() override {
        _valueBar = engine::Ref<T>(gameObject().template GetComponentInParent<T>(true));
        if (T* bar = _valueBar.Get()) {
            bar->AddElement(this);
            UpdateBarElement();
        }
    }

private:
    engine::Ref<T> _valueBar;
};

}  // namespace WispModules::ScreenControl
