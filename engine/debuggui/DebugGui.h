#pragma once
// An immediate-mode debug overlay on Dear ImGui: once a frame, during rendering, `onGui` is
// raised and its handlers draw labels and textures in screen pixels (origin top left, y
// down). With a window the pass is drawn over everything; headless it is only recorded, so
// tests and tools can see what it would show.

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

class DebugGui {
public:
    /// Raised once per frame by the debug GUI system; draw only from inside it.
    static Event<>& onGui();

    /// Text at the rectangle's top left, wrapped to its width, clipped to it, in the label
    /// font size.
    static void Label(const Rect& rect, std::string_view text);
    /// A texture stretched over the rectangle. The texture must outlive the frame.
    static void DrawTexture(const Rect& rect, const Texture& texture);

    /// Font size in pixels of labels (the default label style); 13 until set.
    static int labelFontSize();
    static void SetLabelFontSize(int pixels);

    /// One thing the last pass drew.
    struct Item {
        enum class Kind { label, texture } kind;
        Rect rect;
        std::string text;                  // labels
        int fontSize = 0;                  // labels
        const Texture* texture = nullptr;  // textures; valid only during the pass's frame
    };
    /// What the last complete pass drew, in order.
    static const std::vector<Item>& lastPass();
};

/// Runs the pass in the frame's render hook and, when a renderer runs, draws it over the
/// cameras of the next frame (a frame late, which a debug view can afford). It orders after
/// the renderer so that it is also torn down first, while the renderer and its GL context
/// still exist.
class DebugGuiSystem : public RuntimeSystem {
public:
    DebugGuiSystem();
    ~DebugGuiSystem() override;
    int order() const override { return 110; }
    void Render() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
