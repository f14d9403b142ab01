#pragma once
// The OpenGL 3.3 core (or GLES 3.0) render device. Needs a current context (Window::Open).

#include "engine/render/RenderDevice.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Material;

class GlDevice final : public RenderDevice {
public:
    /// `shaderFolder` holds <name>.vert and <name>.frag; `gles` picks the shader dialect.
    GlDevice(std::filesystem::path shaderFolder, bool gles);
    ~GlDevice() override;

    void BeginFrame(int width, int height, float blur) override;
    void BeginTarget(RenderTexture* target, const Rect& viewport, bool clear,
                     const Color& clearColor) override;
    void Draw(const DrawList& list, const Matrix4& viewProjection, const Color& globalLight) override;
    void EndCameras() override;
    Image ReadFrame() override;
    void Blit(const Texture& source, RenderTexture& target) override;
    void ReadBack(RenderTexture& target) override;

    /// Compiles and links a shader program now (programs are otherwise made on first use);
    /// false (logged) when it does not build. Fullscreen passes pair with "fullscreen.vert".
    bool Prepare(const std::string& name, const std::string& vertexName = "sprite") {
        return GetProgram(name, vertexName) != nullptr;
    }

    struct Program;
    struct GpuTexture;
    struct Target;

private:
    Program* GetProgram(const std::string& name, const std::string& vertexName = "sprite");
    unsigned TextureHandle(const Texture& texture);
    Target& TargetFor(RenderTexture& texture);
    void EnsureSceneTargets(int width, int height);
    void DrawFullscreen(Program& program);
    void ApplyMaterial(Program& program, const Material& material, const Texture* mainTexture);

    std::filesystem::path shaderFolder_;
    bool gles_ = false;
    std::unordered_map<std::string, std::unique_ptr<Program>> programs_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> textures_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Target>> targets_;
    std::unique_ptr<Target> scene_;
    std::unique_ptr<Target> blurTemp_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, emptyVao_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    float blur_ = 0.0f;
    bool drawingToScene_ = false;
};

}  // namespace engine
