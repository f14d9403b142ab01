// The interface's CPU cost per frame: a screen of 40 elements (20 buttons, each a plate and a
// label, in a vertical layout), with the mouse moving over it and one read-out changing every
// frame, so hover, layout, text and batching all do their real work.

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The two parts of the built screen that the timed loop touches on every pass: the canvas it
// batches and the label whose text it changes. Both are plain pointers, null until BuildScreen
// fills them in.
struct Screen40 {
    engine::Canvas* canvas = nullptr;
    engine::Text* readout = nullptr;
};

Screen40 BuildScreen() {
    using namespace engine;
    Screen40 s;
    GameObject* root = GameObject::Create("Canvas");
    s.canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* column = GameObject::Create("column", &root->transform());
    auto* columnRect = column->AddComponent<RectTransform>();
    // The 20 buttons leave 19 gaps of 4 units, so spacing takes 76 of the 700 units of height.
    columnRect->SetSizeDelta({400, 700});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->spacing = 4;
    // All 20 plates share this one sprite. Its border of 4 on each side of a 16 by 16 image leaves
    // an 8 by 8 middle to stretch when the plate is drawn sliced.
    Sprite* plate = Sprite::Create(Texture::Create("bench-plate", Image(16, 16, 0xffffffffu)));
    plate->border = Vector4(4.0f);
    for (int i = 0; i < 20; ++i) {
        GameObject* button = GameObject::Create("button" + std::to_string(i), &column->transform());
        button->AddComponent<RectTransform>();
        auto* image = button->AddComponent<UiImage>();
        image->sprite = plate;
        image->type = ImageType::sliced;
        GameObject* label = GameObject::Create("label", &button->transform());
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->SetAnchorMin({0, 0});
        labelRect->SetAnchorMax({1, 1});
        // The anchors sit at the button's opposite corners, so this size is relative to the
        // button: 16 units narrower and 4 lower than the plate.
        labelRect->SetSizeDelta({-16, -4});
        auto* text = label->AddComponent<Text>();
        text->text = "Button " + std::to_string(i);
        text->fontSize = 24;
        text->alignment = TextAnchor::middleCenter;
        if (i == 0) s.readout = text;
    }
    return s;
}

void BM_InterfaceFrame40(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Screen::SetSize(1280, 720);
    auto input = std::make_shared<engine::ScriptedInputSource>();
    engine::Input::SetSource(input);
    Screen40 screen = BuildScreen();
    // One whole frame runs untimed, so the first-frame work of the new objects stays out of the
    // figure.
    runtime.Frame(1.0f / 60);
    auto& ui = runtime.System<engine::UiSystem>();
    engine::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        // The counter drives both the mouse and the text. At frame 250 the mouse is at x = 640 +
        // 50 - 100 = 590 and y = 360 + 250 - 150 = 460; the path repeats after 600 frames.
        ++frame;
        // What a frame of the interface does: read input, hand out pointer events, keep the
        // layout current, and batch the canvas.
        input->SetMouse({640.0f + static_cast<float>(frame % 200) - 100.0f,
                         360.0f + static_cast<float>(frame % 300) - 150.0f});
        engine::InputSnapshot now;
        input->Poll(now);
        // The snapshot has to become the current input before FrameStart, or the pointer events
        // would work from the previous position.
        engine::Input::Advance(now);
        screen.readout->SetText(std::to_string(frame % 1000) + " m");
        ui.FrameStart();
        ui.BuildCanvas(*screen.canvas, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["drawCalls"] = static_cast<double>(list.drawCalls());
    // Both counters describe the last canvas built, not an average. The read-out has one to three
    // digits, so the vertex count can depend on the final frame number.
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_InterfaceFrame40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
