/*
 * Opens and closes screens by hand on a bare canvas and checks after each change that a header
 * screen is open exactly while one of the two screens it is linked to is open.
 */
#include "game/ui/HeaderLink.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "modules/screencontrol/CanvasController.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace WispModules::ScreenControl;

TEST(HeaderLink, TheHeaderFollowsItsTargets) {
    engine::Runtime runtime;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto make = [&](const char* name, int layer) {
        auto* s = engine::GameObject::Create(name, &canvas->transform())->AddComponent<ScreenBase>();
        s->layer = layer;
        return s;
    };
    // The header on layer 5 follows settings and credits on layer 1; menu is on layer 1 too.
    ScreenBase* header = make("header", 5);
    ScreenBase* settings = make("settings", 1);
    ScreenBase* credits = make("credits", 1);
    ScreenBase* menu = make("menu", 1);
    auto* link = header->gameObject().AddComponent<HeaderLink>();
    link->targetScreens = {engine::Ref<ScreenBase>(settings), engine::Ref<ScreenBase>(credits)};
    link->InitScreenSwitcher();
    struct Step {
        ScreenBase* open;
        bool headerOpen;
    };
    // The steps share one state, so their order matters: menu shows that a layer 1 screen outside
    // the targets leaves the header shut, settings to credits that the header is open after one
    // target follows another. The last step leaves credits open for the close below, which has no
    // other screen opened after it.
    const Step steps[] = {{menu, false}, {settings, true}, {credits, true}, {menu, false}, {credits, true}};
    for (const Step& s : steps) {
        ScreenSwitchControl::OpenScreen(s.open, true);
        EXPECT_EQ(header->isOpen(), s.headerOpen) << s.open->gameObject().name();
    }
    ScreenSwitchControl::CloseScreen(credits, true);
    EXPECT_FALSE(header->isOpen()) << "closing the last target closes the header";
}

}  // namespace
