/*
 * Records debug labels and textures while the onGui handlers run, then turns them into ImGui draw
 * data. Label and DrawTexture append to the list being drawn; Render swaps that list into the last
 * complete pass and, once the OpenGL backend has started, Build converts it. The draw data reaches
 * the screen later, from a callback the renderer raises after its cameras. The recording is
 * process-wide state, while the ImGui context and the GL textures belong to one DebugGuiSystem.
 */
#include "engine/debuggui/DebugGui.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

#include <GL/gl.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <unordered_map>

namespace engine {
namespace {

// `drawing` fills during a pass and `last` holds the finished one; the font size carries over from
// pass to pass.
struct PassState {
    Event<> onGui;
    std::vector<DebugGui::Item> drawing;
    std::vector<DebugGui::Item> last;
    int labelFontSize = 13;
    bool inPass = false;
};

PassState& State() {
    static PassState state;
    return state;
}

bool CheckInPass(const char* what) {
    if (State().inPass) return true;
    Log::Warning("DebugGui::{} called outside the GUI pass; ignored", what);
    return false;
}

}  // namespace

Event<>& DebugGui::onGui() {
    return State().onGui;
}

void DebugGui::Label(const Rect& rect, std::string_view text) {
    if (!CheckInPass("Label")) return;
    // The font size is copied now: a label, SetLabelFontSize(20), then another label gives sizes
    // 13 and 20 from the default.
    State().drawing.push_back({Item::Kind::label, rect, std::string(text), State().labelFontSize, nullptr});
}

void DebugGui::DrawTexture(const Rect& rect, const Texture& texture) {
    if (!CheckInPass("DrawTexture")) return;
    // Only the address is kept, and Build reads the texture after the handlers have returned.
    State().drawing.push_back({Item::Kind::texture, rect, {}, 0, &texture});
}

int DebugGui::labelFontSize() {
    return State().labelFontSize;
}
void DebugGui::SetLabelFontSize(int pixels) {
    // 0 and -5 both become 1, so a label's size is always positive.
    State().labelFontSize = pixels > 0 ? pixels : 1;
}

const std::vector<DebugGui::Item>& DebugGui::lastPass() {
    return State().last;
}

struct DebugGuiSystem::Impl {
    ImGuiContext* context = nullptr;
    bool glReady = false;
    EventId afterCameras = 0;
    RenderSystem* renderer = nullptr;
    /// GL copies of the textures drawn, by texture id, re-uploaded when their picture changes.
    struct Uploaded {
        GLuint name = 0;
        std::uint64_t version = 0;
    };
    std::unordered_map<std::uint64_t, Uploaded> textures;

    ImTextureID Upload(const Texture& texture) {
        Uploaded& entry = textures[texture.id()];
        if (entry.name == 0) {
            glGenTextures(1, &entry.name);
            glBindTexture(GL_TEXTURE_2D, entry.name);
            // GL's default minifying filter expects mipmaps; with only level 0 uploaded the
            // texture would be incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        // An empty image leaves the stored version alone, so the upload is tried again at the next
        // draw.
        if (entry.version != texture.version() && !texture.image().empty()) {
            glBindTexture(GL_TEXTURE_2D, entry.name);
            // Rows are tightly packed: at width 3 a row is 12 bytes, which an alignment of 8 would
            // step over as 16.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width(), texture.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.image().pixels.data());
            entry.version = texture.version();
        }
        return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(entry.name));
    }

    /// Turns the recorded items into ImGui draw commands over the whole screen.
    void Build(const std::vector<DebugGui::Item>& items) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        // ImGui wants a positive time step, so a zero delta counts as a sixtieth of a second.
        io.DeltaTime = Time::unscaledDeltaTime() > 0.0f ? Time::unscaledDeltaTime() : 1.0f / 60.0f;
        ImGui::NewFrame();
        ImDrawList* draw = ImGui::GetForegroundDrawList();
        for (const auto& item : items) {
            const ImVec2 from(item.rect.x, item.rect.y);
            // ImGui takes two corners: x 10, y 20, width 100, height 30 gives (10, 20) and (110,
            // 50).
            const ImVec2 to(item.rect.x + item.rect.width, item.rect.y + item.rect.height);
            if (item.kind == DebugGui::Item::Kind::label) {
                const ImVec4 clip(from.x, from.y, to.x, to.y);
                draw->AddText(ImGui::GetFont(), static_cast<float>(item.fontSize), from, IM_COL32_WHITE,
                              item.text.data(), item.text.data() + item.text.size(), item.rect.width, &clip);
            } else if (glReady && item.texture) {
                draw->AddImage(Upload(*item.texture), from, to);
            }
        }
        ImGui::Render();
    }
};

DebugGuiSystem::DebugGuiSystem() : impl_(std::make_unique<Impl>()) {
    impl_->context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the overlay keeps no files
    io.LogFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // builds the default font
}

DebugGuiSystem::~DebugGuiSystem() {
    // The callback captures `this`, so it is removed before anything it uses is destroyed.
    if (impl_->renderer && impl_->afterCameras)
        impl_->renderer->onAfterCameras.Unsubscribe(impl_->afterCameras);
    if (impl_->glReady && Graphics::device()) {
        for (auto& [id, entry] : impl_->textures) glDeleteTextures(1, &entry.name);
        ImGui_ImplOpenGL3_Shutdown();
    }
    // Last, because the OpenGL backend keeps its state in this context.
    ImGui::DestroyContext(impl_->context);
}

void DebugGuiSystem::Render() {
    PassState& state = State();
    ImGui::SetCurrentContext(impl_->context);
    // Draw on the GPU only once a renderer runs (it owns the GL context).
    auto* renderer = Runtime::Current().FindSystem<RenderSystem>();
    // Runs once: `renderer` is set even when the backend fails to start, so the start is not
    // repeated every frame.
    if (renderer && renderer->started() && !impl_->renderer) {
        impl_->renderer = renderer;
        impl_->glReady = ImGui_ImplOpenGL3_Init("#version 330 core");
        if (!impl_->glReady)
            Log::Warning("Debug GUI: the OpenGL backend did not start; the overlay is not drawn");
        impl_->afterCameras = renderer->onAfterCameras.Subscribe([this](RenderDevice&) {
            if (!impl_->glReady || !ImGui::GetDrawData()) return;
            ImGui::SetCurrentContext(impl_->context);
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        });
    }

    // Since the previous swap this list holds the items of an older pass.
    state.drawing.clear();
    state.inPass = true;
    state.onGui.Raise();
    state.inPass = false;
    // Swapped only when the handlers are done, so one that reads lastPass() sees the previous pass
    // whole.
    state.last.swap(state.drawing);

    // Without a renderer nothing shows the overlay: the items are kept, the frame is not built.
    if (!impl_->glReady) return;
    ImGui_ImplOpenGL3_NewFrame();
    impl_->Build(state.last);
}

}  // namespace engine
