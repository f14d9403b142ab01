// The scene change as a player sees it: the curtain covers the whole screen above the game's
// own screens, and its loading bar and percentage follow the load, from the real launch scene
// into the real game scene.

#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "modules/scenecontrol/SceneController.h"
#include "modules/scenecontrol/SceneTransitionCompanions.h"
#include "modules/scenecontrol/SceneTransitionEntity.h"
#include "modules/screencontrol/ValueBar.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace WispModules;

TEST(TransitionCurtain, CoversTheScreenAndShowsTheLoadThroughItsBar) {
    testsupport::PrivateTempDir folder{"moodslope-curtain"};
    engine::Settings::SetDefaultPath(folder / "settings.json");
    engine::Screen::SetSize(1280, 720);
    auto runtime = std::make_unique<engine::Runtime>();
    ASSERT_TRUE(engine::SceneLoader::Install(runtime->scenes()));
    ASSERT_NE(runtime->scenes().LoadSceneNow(0), nullptr);

    std::set<std::string> readings;
    bool covered = false, sawClosed = false;
    float largestOnTheWay = 0.0f, largestWhenFull = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        runtime->Frame(1.0f / 60);
        const auto* curtain = engine::FindObjectOfType<SceneControl::SceneTransitionEntity>();
        const auto* progress = engine::FindObjectOfType<SceneControl::SceneProgressBar>();
        if (!curtain || !progress) {
            if (sawClosed) break;  // the transition is over
            continue;
        }
        ScreenControl::ValueBar* bar = progress->valueBar.Get();
        ASSERT_NE(bar, nullptr) << "the loading bar is an interface value bar";
        EXPECT_FLOAT_EQ(bar->percentage(), progress->visibleProgress);
        const auto* percent = engine::GameObject::Find("Percent")->GetComponent<engine::Text>();
        readings.insert(percent->text);
        float& largest = percent->text == "100%" ? largestWhenFull : largestOnTheWay;
        largest = std::max(largest, percent->transform().localScale().x);

        // The curtain fades through its effects; while it is there, clicks never reach the
        // scenes below it (it goes with the transition scene once the new scene shows).
        auto* group = curtain->gameObject().GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->blocksRaycasts);
        if (group->alpha < 1.0f) continue;
        sawClosed = true;
        // Closed, it hides everything: the game's own canvas draws below it.
        engine::Canvas::ForceUpdateCanvases();
        const auto c =
            engine::GameObject::Find("Backdrop")->GetComponent<engine::RectTransform>()->GetWorldCorners();
        covered = covered || (c[0].x <= 0.0f && c[0].y <= 0.0f && c[2].x >= 1280.0f && c[2].y >= 720.0f);
        const int curtainOrder = group->GetComponent<engine::Canvas>()->sortingOrder;
        for (engine::Canvas* canvas : engine::Canvas::SortedCanvases()) {
            if (canvas != group->GetComponent<engine::Canvas>()) {
                EXPECT_LT(canvas->sortingOrder, curtainOrder) << canvas->gameObject().name();
            }
        }
    }
    ASSERT_TRUE(sawClosed) << "the curtain closed";
    EXPECT_TRUE(covered) << "the closed curtain covers the screen";
    EXPECT_TRUE(GameController::exists()) << "and the game scene arrived";
    std::string seen;
    for (const std::string& r : readings) seen += r + " ";
    EXPECT_TRUE(readings.count("0%") && readings.count("100%")) << "the bar ran from empty to full: " << seen;
    EXPECT_GE(readings.size(), 3u) << "through the load, not in one jump";
    EXPECT_FLOAT_EQ(largestOnTheWay, 1.0f);
    EXPECT_GT(largestWhenFull, 1.2f) << "the read-out jumps once the load is complete";
}

}  // namespace
