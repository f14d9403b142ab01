#pragma once
// Screens on a real canvas for the screen tests: a 1280x720 canvas with its controller, an
// event system, and the scripted input source (the same path as the window's).

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "modules/entities/Entity.h"
#include "modules/screencontrol/CanvasController.h"
#include "modules/screencontrol/NavigationStack.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace screentests {

using namespace WispModules::ScreenControl;

/// A member that takes its time: its transitions end when the test says so.
class SlowEntity : public WispModules::Entities::Entity {
public:
    void Finish() {
        if (state == WispModules::Entities::EntityState::appearing) CompleteAppearing();
        if (state == WispModules::Entities::EntityState::disappearing) CompleteDisappearing();
    }
};

struct ScreenRig : ::testing::Test {
    engine::Runtime runtime;
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
    engine::GameObject* canvasObject = nullptr;
    std::map<std::string, ScreenBase*> screens;

    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Input::SetSource(input);
        canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        canvasObject->AddComponent<CanvasController>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void Frame(float seconds = 1.0f / 60) { runtime.Frame(seconds); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    ScreenBase* MakeScreen(const std::string& name, int layer, bool slow = false) {
        // One batch: the screen and its members exist before any of them sets up.
        engine::Runtime::Batch batch(runtime);
        engine::GameObject* o = engine::GameObject::Create(name, &canvasObject->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        if (slow) o->AddComponent<SlowEntity>();
        auto* s = o->AddComponent<ScreenBase>();
        s->layer = layer;
        screens[name] = s;
        return s;
    }
    ScreenBase* S(const std::string& name) { return screens.at(name); }

    /// Names of the open (opening or open) screens, sorted.
    std::string OpenNames() {
        std::string out;
        for (auto& [name, s] : screens)
            if (s->isOpen()) out += name;
        return out;
    }
    /// The navigation stack, oldest first.
    std::string StackNames() {
        std::string out;
        for (ScreenBase* s : ScreenSwitchControl::instance()->navigationStack().Screens())
            out += s->gameObject().name();
        return out;
    }
};

}  // namespace screentests
