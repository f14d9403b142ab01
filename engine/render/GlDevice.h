#pragma once
// The OpenGL 3.3 core (or GLES 3.0) render device. Needs a current context (Window::Open).

#include "engine/render/RenderDevice.h"

#include <array>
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

    /// Compiles and links a shader program now, every variant of it (programs are otherwise
    /// made on first use); false (logged) when one does not build. Fullscreen passes pair with
    /// "fullscreen.vert".
    ///
    /// A fragment stage may switch code on a material's float property: a block under
    /// `#ifdef HAS_Fill` is compiled in only while the material's "_Fill" is above zero. Use it
    /// for work that a zero (or negative) value leaves without effect on the picture, so the
    /// common case costs a software rasteriser nothing for it. At most kMaxSwitches per shader.
    bool Prepare(const std::string& name, const std::string& vertexName = "sprite");
    static constexpr std::size_t kMaxSwitches = 3;

    struct Program;
    struct ShaderFamily;
    struct GpuTexture;
    struct Target;

private:
    /// The program of shader `name` in the variant `material`'s switch properties pick (all
    /// off without one); nullptr when it does not build.
    Program* GetProgram(const std::string& name, const std::string& vertexName = "sprite",
                        const Material* material = nullptr);
    ShaderFamily& Family(const std::string& name, const std::string& vertexName);
    std::unique_ptr<Program> Link(const std::string& name, const std::string& vertexText,
                                  const std::string& fragmentText, const std::string& defines);
    unsigned TextureHandle(const Texture& texture);
    Target& TargetFor(RenderTexture& texture);
    void EnsureSceneTargets(int width, int height);
    void DrawFullscreen(Program& program);
    void ApplyMaterial(Program& program, const Material& material, const Texture* mainTexture);
    /// The program a material draws with (its shader's variant, else the sprite shader).
    Program* ProgramFor(const Material& material);
    void ForgetBindings();

    std::filesystem::path shaderFolder_;
    bool gles_ = false;
    std::unordered_map<std::string, std::unique_ptr<ShaderFamily>> families_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> textures_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Target>> targets_;
    std::unique_ptr<Target> scene_;
    std::unique_ptr<Target> blurTemp_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, emptyVao_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    float blur_ = 0.0f;
    bool drawingToScene_ = false;

    // What the draws last bound, so that a batch sends only what differs from the one before.
    static constexpr std::size_t kUnitsKept = 8;
    static constexpr std::size_t kUnknownUnit = ~std::size_t{0};
    std::array<unsigned, kUnitsKept> bound_{};
    std::size_t activeUnit_ = kUnknownUnit;
    unsigned usedProgram_ = 0;
    int blend_ = -1;
    bool bindingsTouched_ = false;
    struct ProgramChoice {
        std::uint64_t material = 0;
        std::uint64_t version = 0;
        std::string shader;
        Program* program = nullptr;
    };
    std::array<ProgramChoice, 64> choices_{};
};

}  // namespace engine
