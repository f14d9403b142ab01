#pragma once
// Opens another screen a while after its own screen starts appearing: chains of cards (a
// splash, then the title). The delay runs on the scaled frame time.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/TimerValue.h"
#include "modules/screencontrol/ScreenElement.h"

namespace WispModules::ScreenControl {

class OpenAfterDelay : public ScreenElement {
public:
    /// Its authored `time` is the wait in seconds.
    DynamicVariables::TimerValue delay;
    engine::Ref<ScreenBase> nextScreen;

    void Update() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    engine::Subscription appearing_;
};

}  // namespace WispModules::ScreenControl
