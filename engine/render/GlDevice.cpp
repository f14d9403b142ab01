/*
 * Plays draw lists through OpenGL into the default framebuffer or render textures, with an
 * optional blur of the cameras' picture. A frame starts with BeginFrame, continues with
 * BeginTarget and Draw per camera, and ends its camera part with EndCameras. Shaders, textures and
 * targets are created on first use and kept until the destructor, so a current GL context is
 * needed throughout. Draw skips GL calls by remembering uniforms, bindings and blending; helpers
 * that bind textures in the middle of a draw report it through bindingsTouched_, and Draw itself
 * begins by forgetting all bindings.
 */
#include "engine/render/GlDevice.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

// Has to come before the GL headers: glext.h declares function prototypes only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace engine {

// One linked shader variant plus a mirror of the uniform values it holds. The mirror lives here
// because GL stores uniforms per program, so switching programs does not invalidate it. An id of 0
// marks a variant that failed to compile or link.
struct GlDevice::Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    /// The program's float and vec4 uniforms other than the built-in ones: what a material
    /// may set, and what is cleared before the next material so no value leaks between them.
    std::vector<std::pair<GLint, GLenum>> materialUniforms;
    /// The built-in uniforms, found once at link (-1 where the program has none), and what
    /// they hold: a uniform keeps its value in the program, so one that did not change since
    /// the last draw with this program is not sent again.
    GLint viewProjection = -1, globalLight = -1, time = -1, color = -1;
    // NaN bits match no finite value, so the bytewise comparisons in Draw find a difference on the
    // first use and send the uniform.
    Matrix4 sentViewProjection{std::numeric_limits<float>::quiet_NaN()};
    Vector4 sentLight{std::numeric_limits<float>::quiet_NaN()};
    float sentTime = std::numeric_limits<float>::quiet_NaN();
    /// The material whose values the uniforms hold (by id and version), and its textures in
    /// the order of their units: the sampler's location and the texture (nullptr: the
    /// batch's own, else white).
    std::uint64_t lastMaterial = 0;
    std::uint64_t lastVersion = 0;
    struct Sampler {
        GLint location = -1;
        const Texture* texture = nullptr;
        bool isMain = false;
    };
    std::vector<Sampler> samplers;
    // Caches -1 as well, so a name the program lacks is queried once. GL ignores uniform writes to
    // location -1, which lets callers pass the result on unchecked.
    GLint Location(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        const GLint location = glGetUniformLocation(id, name.c_str());
        locations.emplace(name, location);
        return location;
    }
};

// The variants of one shader name. The list is empty when a source text was not found; otherwise
// it has two to the power of the switch count, so two switches give four programs.
struct GlDevice::ShaderFamily {
    /// Float properties (e.g. "_Fill") the fragment stage switches on with `HAS_Fill`.
    std::vector<std::string> switches;
    /// One program per set of switches on: bit i of the index is switches[i].
    std::vector<std::unique_ptr<Program>> variants;
};

struct GlDevice::GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
};

// A framebuffer with a single colour texture and no depth buffer. The size stays 0 until
// MakeTarget runs, so the first comparison with a real size triggers the allocation.
struct GlDevice::Target {
    GLuint framebuffer = 0;
    GLuint color = 0;
    int width = 0;
    int height = 0;
    std::uint64_t uploadedVersion = 0;
};

namespace {

// A file that cannot be opened and an empty one both give an empty string, which Family treats as
// not found.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns 0 after logging when compilation fails; GL never uses 0 for a real shader. The caller
// owns the returned shader and has to delete it.
GLuint Compile(GLenum kind, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error("shader {} does not compile: {}", name, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the texture bound on whichever unit is active, so a caller has to set bindingsTouched_ or
// the remembered bindings no longer match GL.
void Upload(GLuint id, const Image& image, FilterMode filter, TextureWrapMode wrap) {
    // Images keep the top row first; GL wants the bottom row first (v = 0 at the bottom).
    Image flipped = image;
    flipped.FlipVertically();
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, flipped.width, flipped.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.pixels.data());
    const GLint f = filter == FilterMode::point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap == TextureWrapMode::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // The default GL minifying filter expects mipmaps. Only level 0 is filled here, so without
    // this setting the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

// Existing GL names are reused when the size changes, so handles given out earlier keep working;
// only the storage is replaced and its old picture is lost. On return the target's framebuffer and
// colour texture are the bound ones.
void MakeTarget(GlDevice::Target& target, int width, int height) {
    if (!target.framebuffer) glGenFramebuffers(1, &target.framebuffer);
    if (!target.color) glGenTextures(1, &target.color);
    target.width = width;
    target.height = height;
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render target {}x{} is incomplete", width, height);
}

void FreeTarget(GlDevice::Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.color) glDeleteTextures(1, &target.color);
    // Zeroed names make a second call do nothing, and the zero size makes the next size check
    // allocate again.
    target = {};
}

// Reads whatever framebuffer the caller has bound. GL delivers the bottom row first, so the flip
// restores the top-first order of Image, the reverse of what Upload does.
Image ReadBound(int width, int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.FlipVertically();
    return image;
}

}  // namespace

GlDevice::GlDevice(std::filesystem::path shaderFolder, bool gles)
    : shaderFolder_(std::move(shaderFolder)), gles_(gles) {
    glGenVertexArrays(1, &vao_);
    // Fullscreen passes read no attributes, yet a core profile still requires some vertex array to
    // be bound for drawing.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the vertex array, unlike the GL_ARRAY_BUFFER one.
    // Binding vao_ in Draw therefore brings ibo_ back, while vbo_ has to be bound again for its
    // upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // Attribute indices 0, 1 and 2 have to agree with the names bound in Link: aPosition, aUV and
    // aColor.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

// Must run while the GL context is still current, since the deletes go straight to GL.
GlDevice::~GlDevice() {
    for (auto& [name, family] : families_)
        for (auto& program : family->variants)
            if (program->id) glDeleteProgram(program->id);
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture->id);
    for (auto& [id, target] : targets_) FreeTarget(*target);
    if (scene_) FreeTarget(*scene_);
    if (blurTemp_) FreeTarget(*blurTemp_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

namespace {

/// The float properties a fragment stage switches on: every `HAS_name` in its text stands for
/// the property `_name`, in the order they first appear.
std::vector<std::string> SwitchesOf(const std::string& fragmentText) {
    std::vector<std::string> switches;
    // Scans the raw text, so a token inside a shader comment counts too. The regex is static to be
    // built only once.
    static const std::regex token(R"(\bHAS_(\w+))");
    for (auto it = std::sregex_iterator(fragmentText.begin(), fragmentText.end(), token);
         it != std::sregex_iterator(); ++it) {
        std::string property = "_" + (*it)[1].str();
        // Repeats are dropped so that each property owns exactly one bit of the variant index.
        if (std::find(switches.begin(), switches.end(), property) == switches.end())
            switches.push_back(std::move(property));
    }
    return switches;
}

}  // namespace

// Returns a Program object even on failure, with id 0, so the variant list keeps its positions and
// the mask still indexes the right entry.
std::unique_ptr<GlDevice::Program> GlDevice::Link(const std::string& name, const std::string& vertexText,
                                                  const std::string& fragmentText,
                                                  const std::string& defines) {
    auto program = std::make_unique<Program>();
    // GLSL wants #version ahead of everything but comments and blank space, so the defines follow
    // it and the file text comes last.
    const std::string header =
        (gles_ ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") + defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexText, name + ".vert");
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentText, name + ".frag");
    if (vs && fs) {
        GLuint id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        // Attribute locations take effect at link time, so they have to be bound before
        // glLinkProgram.
        glBindAttribLocation(id, 0, "aPosition");
        glBindAttribLocation(id, 1, "aUV");
        glBindAttribLocation(id, 2, "aColor");
        glLinkProgram(id);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (ok) {
            program->id = id;
            program->viewProjection = glGetUniformLocation(id, "uViewProj");
            program->globalLight = glGetUniformLocation(id, "_GlobalLight");
            program->time = glGetUniformLocation(id, "_Time");
            program->color = glGetUniformLocation(id, "_Color");
            GLint count = 0;
            glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
            for (GLint u = 0; u < count; ++u) {
                char uniformName[256] = {};
                GLint size = 0;
                GLenum type = 0;
                glGetActiveUniform(id, static_cast<GLuint>(u), sizeof(uniformName), nullptr, &size, &type,
                                   uniformName);
                const std::string uniform = uniformName;
                // Left out because ApplyMaterial clears this list: zeroing these would make the
                // mirrored values wrong, and Draw would skip sending them again. _Color stays in
                // the list and is reset to white after the clearing.
                if (uniform == "uViewProj" || uniform == "_GlobalLight" || uniform == "_Time") continue;
                if (type == GL_FLOAT || type == GL_FLOAT_VEC4)
                    program->materialUniforms.emplace_back(glGetUniformLocation(id, uniformName), type);
            }
        } else {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof(log), nullptr, log);
            Log::Error("shader {} does not link: {}", name, log);
            glDeleteProgram(id);
        }
    }
    // GL keeps an attached shader alive until its program is deleted, so this only gives up our
    // reference. It also frees the surviving stage when the other one failed.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

// A failed load is remembered as well, so a missing file is read and logged once per name.
// vertexName matters only on the first call for a name; later calls return the stored family
// whatever they pass.
GlDevice::ShaderFamily& GlDevice::Family(const std::string& name, const std::string& vertexName) {
    auto it = families_.find(name);
    if (it != families_.end()) return *it->second;
    auto family = std::make_unique<ShaderFamily>();
    // Most materials only bring a fragment stage and share the common vertex stage.
    std::string vertexText = ReadText(shaderFolder_ / (name + ".vert"));
    if (vertexText.empty()) vertexText = ReadText(shaderFolder_ / (vertexName + ".vert"));
    const std::string fragmentText = ReadText(shaderFolder_ / (name + ".frag"));
    if (vertexText.empty() || fragmentText.empty()) {
        Log::Error("shader {} not found in {}", name, shaderFolder_.string());
    } else {
        family->switches = SwitchesOf(fragmentText);
        if (family->switches.size() > kMaxSwitches) {
            Log::Error("shader {} switches on {} properties, at most {} are kept", name,
                       family->switches.size(), kMaxSwitches);
            // Properties past the limit lose their bit, so their define is never set. This bounds
            // the number of programs built below.
            family->switches.resize(kMaxSwitches);
        }
        // Every variant is built now, with the first use of the shader (a scene's start),
        // rather than in the middle of a ride when a property first turns on.
        for (std::size_t mask = 0; mask < (std::size_t{1} << family->switches.size()); ++mask) {
            // With switches _A and _B, mask 2 defines only HAS_B. Masks are visited in ascending
            // order, so the position in variants equals the mask.
            std::string defines;
            for (std::size_t i = 0; i < family->switches.size(); ++i)
                if (mask & (std::size_t{1} << i)) defines += "#define HAS" + family->switches[i] + "\n";
            family->variants.push_back(Link(name, vertexText, fragmentText, defines));
        }
    }
    return *families_.emplace(name, std::move(family)).first->second;
}

// Returns nullptr when the family has no sources or the chosen variant failed. Every switch above
// zero sets its bit: with the first and third of three on, the mask is 1 + 4 = 5. Without a
// material all switches are off.
GlDevice::Program* GlDevice::GetProgram(const std::string& name, const std::string& vertexName,
                                        const Material* material) {
    ShaderFamily& family = Family(name, vertexName);
    if (family.variants.empty()) return nullptr;
    std::size_t mask = 0;
    if (material)
        for (std::size_t i = 0; i < family.switches.size(); ++i)
            if (material->GetFloat(family.switches[i]) > 0.0f) mask |= std::size_t{1} << i;
    Program* program = family.variants[mask].get();
    return program->id ? program : nullptr;
}

// Loads the family if needed and reports whether all its variants linked. The empty check comes
// first because all_of is true for an empty list.
bool GlDevice::Prepare(const std::string& name, const std::string& vertexName) {
    const ShaderFamily& family = Family(name, vertexName);
    return !family.variants.empty() && std::all_of(family.variants.begin(), family.variants.end(),
                                                   [](const auto& program) { return program->id != 0; });
}

// Creates the GPU side on first use and reallocates it when the texture's size differs. Allocation
// binds a texture, hence the flag.
GlDevice::Target& GlDevice::TargetFor(RenderTexture& texture) {
    auto& slot = targets_[texture.id()];
    if (!slot) slot = std::make_unique<Target>();
    if (slot->width != texture.width() || slot->height != texture.height()) {
        MakeTarget(*slot, texture.width(), texture.height());
        bindingsTouched_ = true;
    }
    return *slot;
}

// Returns the GL name after bringing its contents up to date. This may upload and so change the
// binding of the active unit, which is why ApplyMaterial collects all handles before it binds any.
unsigned GlDevice::TextureHandle(const Texture& texture) {
    if (auto* rt = dynamic_cast<RenderTexture*>(const_cast<Texture*>(&texture))) {
        Target& target = TargetFor(*rt);
        // While gpuNewer is set, the picture drawn on the GPU is ahead of the CPU image, and an
        // upload would overwrite it.
        if (!rt->gpuNewer && target.uploadedVersion != rt->version()) {
            Upload(target.color, rt->image(), texture.filterMode, texture.wrapMode);
            bindingsTouched_ = true;
            target.uploadedVersion = rt->version();
        }
        return target.color;
    }
    auto& slot = textures_[texture.id()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    if (slot->version != texture.version()) {
        Upload(slot->id, texture.image(), texture.filterMode, texture.wrapMode);
        bindingsTouched_ = true;
        slot->version = texture.version();
    }
    return slot->id;
}

// Two targets are needed because a blur pass cannot read the texture it is writing to. Both match
// the frame size and are reallocated only when that changes.
void GlDevice::EnsureSceneTargets(int width, int height) {
    if (!scene_) scene_ = std::make_unique<Target>();
    if (!blurTemp_) blurTemp_ = std::make_unique<Target>();
    if (scene_->width != width || scene_->height != height) MakeTarget(*scene_, width, height);
    if (blurTemp_->width != width || blurTemp_->height != height) MakeTarget(*blurTemp_, width, height);
}

// A blur above zero sends the cameras to the offscreen scene target; otherwise they draw straight
// to framebuffer 0. The size and blur are kept for EndCameras, ReadFrame and Blit.
void GlDevice::BeginFrame(int width, int height, float blur) {
    frameWidth_ = width;
    frameHeight_ = height;
    blur_ = blur;
    drawCalls = 0;
    drawingToScene_ = blur > 0.0f;
    if (drawingToScene_) EnsureSceneTargets(width, height);
    // With no depth test, whatever is drawn later lies on top, so the order of the batches decides
    // what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Comes after EnsureSceneTargets, since allocating a target leaves that target's framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, drawingToScene_ ? scene_->framebuffer : 0);
    glViewport(0, 0, width, height);
}

// A null target means the frame itself: the scene target while blurring, framebuffer 0 otherwise.
void GlDevice::BeginTarget(RenderTexture* target, const Rect& viewport, bool clear, const Color& clearColor) {
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFor(*target).framebuffer);
        // Keeps TextureHandle from replacing the drawn picture with the CPU image.
        target->gpuNewer = true;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, drawingToScene_ ? scene_->framebuffer : 0);
    }
    const GLint x = static_cast<GLint>(viewport.x), y = static_cast<GLint>(viewport.y);
    const GLsizei w = static_cast<GLsizei>(viewport.width), h = static_cast<GLsizei>(viewport.height);
    glViewport(x, y, w, h);
    if (clear) {
        // glClear ignores the viewport but respects the scissor box, so this confines the clear to
        // the camera's rectangle and leaves the rest of the target alone.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
}

// The program must already be in use, because glUniform calls write to the current one. Uniforms
// and the sampler list are rebuilt only when the material or its version changed; textures are
// checked on every call, since batches with the same material can bring different ones.
void GlDevice::ApplyMaterial(Program& program, const Material& material, const Texture* mainTexture) {
    if (program.lastMaterial != material.id() || program.lastVersion != material.version()) {
        // A uniform keeps its value in the program: clear what the previous material set, so
        // a property this material leaves out reads as zero, not as someone else's value.
        for (auto& [location, type] : program.materialUniforms) {
            if (type == GL_FLOAT)
                glUniform1f(location, 0.0f);
            else
                glUniform4f(location, 0.0f, 0.0f, 0.0f, 0.0f);
        }
        // Overrides the zero just written, so a material without _Color gets white.
        glUniform4f(program.color, 1.0f, 1.0f, 1.0f, 1.0f);
        program.samplers.clear();
        bool mainListed = false;
        for (auto& [name, value] : material.properties()) {
            if (const float* f = std::get_if<float>(&value)) {
                glUniform1f(program.Location(name), *f);
            } else if (const Vector4* v = std::get_if<Vector4>(&value)) {
                glUniform4fv(program.Location(name), 1, glm::value_ptr(*v));
            } else if (Texture* const* t = std::get_if<Texture*>(&value)) {
                const bool isMain = name == "_MainTex";
                mainListed = mainListed || isMain;
                const GLint location = program.Location(name);
                // Textures the shader does not sample take no slot, which keeps the units dense
                // from 0 upwards.
                if (location >= 0) program.samplers.push_back({location, *t, isMain});
            }
        }
        // The slot is added even when the material names no _MainTex, so that the batch's own
        // texture can still reach the shader.
        if (!mainListed) {
            const GLint location = program.Location("_MainTex");
            if (location >= 0) program.samplers.push_back({location, nullptr, true});
        }
        for (std::size_t unit = 0; unit < program.samplers.size(); ++unit)
            glUniform1i(program.samplers[unit].location, static_cast<GLint>(unit));
        program.lastMaterial = material.id();
        program.lastVersion = material.version();
    }
    // Every texture is brought up to date before any is bound: an upload binds on whichever
    // unit is active.
    std::array<GLuint, kUnitsKept> handles{};
    const std::size_t units = std::min(program.samplers.size(), kUnitsKept);
    for (std::size_t unit = 0; unit < units; ++unit) {
        const Program::Sampler& sampler = program.samplers[unit];
        // For _MainTex the batch's texture wins over the material's. White stands in when neither
        // gives one.
        const Texture* texture = sampler.isMain && mainTexture ? mainTexture : sampler.texture;
        handles[unit] = TextureHandle(texture ? *texture : *DefaultMaterials::white());
    }
    // Belongs between the uploads and the binding loop: an upload may have replaced a binding that
    // bound_ still lists, and the loop would then skip a bind it needs.
    if (bindingsTouched_) ForgetBindings();
    for (std::size_t unit = 0; unit < units; ++unit) {
        if (bound_[unit] == handles[unit]) continue;
        if (activeUnit_ != unit) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            activeUnit_ = unit;
        }
        glBindTexture(GL_TEXTURE_2D, handles[unit]);
        bound_[unit] = handles[unit];
    }
}

// The cost of forgetting is only some repeated GL calls in the next draw, whereas a stale entry
// would leave the wrong texture or program in place.
void GlDevice::ForgetBindings() {
    // Something bound textures, programs or blending behind the draws' back (an upload, a
    // new target, another pass or library): assume nothing about what is bound.
    bound_.fill(0);
    bindingsTouched_ = false;
    activeUnit_ = kUnknownUnit;
    usedProgram_ = 0;
    blend_ = -1;
}

// Draws into the framebuffer and viewport already set, normally by BeginTarget. The whole list is
// uploaded once, and each batch then draws its own range of the shared index buffer.
void GlDevice::Draw(const DrawList& list, const Matrix4& viewProjection, const Color& globalLight) {
    if (list.batches.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // Goes to ibo_ through vao_, so the vertex array has to be bound by now.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    // Read once, so all batches of the list share one time and a program used by several of them
    // gets it a single time.
    const float t = static_cast<float>(Time::time());
    ForgetBindings();
    for (const DrawBatch& batch : list.batches) {
        if (batch.indexCount == 0) continue;
        const Material& material = batch.material ? *batch.material : *DefaultMaterials::sprite();
        Program* program = ProgramFor(material);
        // Null here means that even the fallback sprite shader is unusable, so the batch is
        // skipped.
        if (!program) continue;
        if (usedProgram_ != program->id) {
            glUseProgram(program->id);
            usedProgram_ = program->id;
        }
        // Comparing bytes rather than values is enough: a difference such as 0 against -0 only
        // costs one extra send.
        if (std::memcmp(&program->sentViewProjection, &viewProjection, sizeof(Matrix4)) != 0) {
            glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            program->sentViewProjection = viewProjection;
        }
        // Unlit materials get white light through the same uniform, so they need no shader variant
        // of their own.
        const Vector4 light =
            material.lit ? Vector4(globalLight.r, globalLight.g, globalLight.b, 1.0f) : Vector4(1.0f);
        if (std::memcmp(&program->sentLight, &light, sizeof(Vector4)) != 0) {
            glUniform4fv(program->globalLight, 1, glm::value_ptr(light));
            program->sentLight = light;
        }
        if (std::memcmp(&program->sentTime, &t, sizeof(float)) != 0) {
            // For t = 10 the four components are 0.5, 10, 20 and 30.
            glUniform4f(program->time, t / 20.0f, t, t * 2.0f, t * 3.0f);
            program->sentTime = t;
        }
        const int blend = static_cast<int>(material.blend);
        if (blend_ != blend) {
            switch (material.blend) {
                case BlendMode::alpha:
                    glEnable(GL_BLEND);
                    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives
                    // 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would be 0.25 + 0.25 =
                    // 0.5.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case BlendMode::additive:
                    glEnable(GL_BLEND);
                    // Adds the colour scaled by its alpha and leaves the target's alpha unchanged.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                    break;
                case BlendMode::opaque:
                    glDisable(GL_BLEND);
                    break;
            }
            blend_ = blend;
        }
        ApplyMaterial(*program, material, batch.texture);
        // With an index buffer bound, the last argument is a byte offset, not a pointer: a
        // firstIndex of 6 becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls;
    }
    // Leaves unit 0 active for code outside this loop. activeUnit_ need not follow, as the next
    // Draw forgets it first.
    if (activeUnit_ != 0) glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

GlDevice::Program* GlDevice::ProgramFor(const Material& material) {
    // The shader's variant depends on the material's shader name and switch values, which
    // only change with its version (or a new shader name): remember the choice until then.
    ProgramChoice& choice = choices_[material.id() % choices_.size()];
    if (choice.material != material.id() || choice.version != material.version() ||
        choice.shader != material.shader) {
        Program* program = GetProgram(material.shader, "sprite", &material);
        // Falls back to the plain sprite shader with all switches off. The outcome is stored even
        // if null, so a broken shader is not looked up again for every batch.
        if (!program) program = GetProgram("sprite");
        choice = {material.id(), material.version(), material.shader, program};
    }
    return choice.program;
}

// Expects the caller to have the program in use and its uniforms set. No vertex data is supplied,
// so the vertex stage has to place the three corners by itself.
void GlDevice::DrawFullscreen(Program& program) {
    (void)program;
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++drawCalls;
}

// Brings the offscreen picture to framebuffer 0. Clearing drawingToScene_ first means that later
// BeginTarget calls without a target draw directly there, unblurred, and that a second call does
// nothing.
void GlDevice::EndCameras() {
    if (!drawingToScene_) return;
    drawingToScene_ = false;
    Program* blur = GetProgram("blur", "fullscreen");
    glDisable(GL_BLEND);
    // Scales with the frame height so the blur looks equally wide at any resolution: at height
    // 1440 and blur 0.5, the radius is 0.5 * 2 = 1 times kMaxBlurRadius.
    const float radius =
        blur_ * PostProcessVolume::kMaxBlurRadius * static_cast<float>(frameHeight_) / 720.0f;
    auto pass = [&](GLuint sourceTexture, GLuint framebuffer, float dx, float dy) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, frameWidth_, frameHeight_);
        glUseProgram(blur->id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sourceTexture);
        glUniform1i(blur->Location("_MainTex"), 0);
        // Dividing by the frame size turns one pixel into texture coordinates: the horizontal pass
        // at width 1280 gets (1/1280, 0).
        glUniform2f(blur->Location("_Direction"), dx / static_cast<float>(frameWidth_),
                    dy / static_cast<float>(frameHeight_));
        glUniform1f(blur->Location("_Radius"), radius);
        DrawFullscreen(*blur);
    };
    if (blur) {
        // Horizontal first into the temporary target, then vertical from there to framebuffer 0.
        // The second pass needs the finished result of the first.
        pass(scene_->color, blurTemp_->framebuffer, 1.0f, 0.0f);
        pass(blurTemp_->color, 0, 0.0f, 1.0f);
    } else {
        // Without the blur shader the sharp picture still reaches the screen.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, frameWidth_, frameHeight_,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_BLEND);
}

// Reads framebuffer 0, so with blur on it has to follow EndCameras; until then the cameras'
// picture is still in the scene target.
Image GlDevice::ReadFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ReadBound(frameWidth_, frameHeight_);
}

// Draws source over the whole target, scaling if the sizes differ. If the blit shader is unusable,
// the target and its gpuNewer flag stay as they were.
void GlDevice::Blit(const Texture& source, RenderTexture& target) {
    Program* program = GetProgram("blit", "fullscreen");
    if (!program) return;
    const GLuint sourceId = TextureHandle(source);
    Target& t = TargetFor(target);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    // With blending on, transparent parts of the source would mix with the target's old picture
    // instead of replacing it.
    glDisable(GL_BLEND);
    glUseProgram(program->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceId);
    glUniform1i(program->Location("_MainTex"), 0);
    DrawFullscreen(*program);
    glEnable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(0, 0, frameWidth_, frameHeight_);
    target.gpuNewer = true;
}

// Copies the GPU picture into the texture's CPU image. glReadPixels waits for pending drawing to
// finish, so a call in mid-frame can stall.
void GlDevice::ReadBack(RenderTexture& target) {
    Target& t = TargetFor(target);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    target.SetImage(ReadBound(t.width, t.height));
    // Records the version after SetImage, so TextureHandle does not upload the very pixels that
    // were just read.
    t.uploadedVersion = target.version();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

}  // namespace engine
