#pragma once
// The tutorial's pager: continue and return buttons step through chapters shown by entity
// switches; continuing past the last chapter opens the next screen (another one once the run
// has started). Back on the first chapter whenever the tutorial screen hides. Pages with a
// directional entity slide: continuing brings the next one in from the right and sends the old
// one out to the left, returning the other way.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/screencontrol/ScreenElement.h"

#include <vector>

namespace WispModules::Entities {
class EntitySwitch;
}
namespace WispModules::ScreenControl {
class ScreenBase;
class ScreenInteractable;
}  // namespace WispModules::ScreenControl

class TutorialChapterController final : public WispModules::ScreenControl::ScreenElement {
public:
    std::vector<engine::Ref<WispModules::ScreenControl::ScreenInteractable>> buttonsContinue;
    std::vector<engine::Ref<WispModules::ScreenControl::ScreenInteractable>> buttonsReturn;
    std::vector<engine::Ref<WispModules::Entities::EntitySwitch>> chapterSwitches;
    int totalSteps = 1;
    engine::Ref<WispModules::ScreenControl::ScreenBase> nextScreen;
    engine::Ref<WispModules::ScreenControl::ScreenBase> nextScreenDuringPlay;
    int step = 0;

    void ResetChapters();
    void OnContinueButton();
    void OnReturnButton();

    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    /// Sides of a page change: continuing moves the pages toward the left.
    static constexpr int kTowardTheLeft = -1;
    static constexpr int kTowardTheRight = 1;
    /// Shows chapter `step` on every switch, the pages moving toward `direction`.
    void UpdateSwitches(int direction);
    std::vector<engine::Subscription> subscriptions_;
};
