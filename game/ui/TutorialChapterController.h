#pragma once
// The tutorial's pager: continue and return buttons step through chapters shown by entity
// switches; continuing past the last chapter opens the next screen (another one once the run
// has started). Back on the first chapter whenever the tutorial screen hides. Pages with a
// directional entity slide: continuing brings the next one in from the right and sends the old
// one out to the left, returning the other way. A row of chapter dots, when authored, shows the
// chapter as its one selected dot, and a press on a dot turns to that chapter.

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
class SelectionController;
}  // namespace WispModules::ScreenControl

class TutorialChapterController final : public WispModules::ScreenControl::ScreenElement {
public:
    std::vector<engine::Ref<WispModules::ScreenControl::ScreenInteractable>> buttonsContinue;
    std::vector<engine::Ref<WispModules::ScreenControl::ScreenInteractable>> buttonsReturn;
    std::vector<engine::Ref<WispModules::Entities::EntitySwitch>> chapterSwitches;
    int totalSteps = 1;
    engine::Ref<WispModules::ScreenControl::ScreenBase> nextScreen;
    engine::Ref<WispModules::ScreenControl::ScreenBase> nextScreenDuringPlay;
    /// One dot per chapter, one of them selected (may be absent).
    engine::Ref<WispModules::ScreenControl::SelectionController> chapterDots;
    int step = 0;

    void ResetChapters();
    void OnContinueButton();
    void OnReturnButton();

    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    /// Turns to chapter `index` (a dot pressed), the pages moving the way it lies.
    void OnDotSelected(int index);
    /// Sides of a page change: continuing moves the pages toward the left.
    static constexpr int kTowardTheLeft = -1;
    static constexpr int kTowardTheRight = 1;
    /// Shows chapter `step` on every switch, the pages moving toward `direction`.
    void UpdateSwitches(int direction);
    std::vector<engine::Subscription> subscriptions_;
};
