#pragma once
// A small interface for the interface tests: a 1280x720 canvas with a raycaster and an event
// system, driven frame by frame through the scripted input source (the window's path).

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::testing {

struct UiTest : ::testing::Test {
    Runtime runtime;
    std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;

    void SetUp() override {
        Screen::SetSize(1280, 720);
        Input::SetSource(input);
        GameObject* root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void Frame() { runtime.Frame(1.0f / 60); }

    /// A rectangle under `parent` (the canvas when null), `size` big, its centre at `centre`
    /// from the parent's centre.
    RectTransform* Rect(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? &parent->transform() : &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    UiImage* Box(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        return Rect(name, centre, size, parent)->gameObject().AddComponent<UiImage>();
    }
};

}  // namespace engine::testing
