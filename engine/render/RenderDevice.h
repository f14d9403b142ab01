#pragma once
// What the renderer asks of a GPU. The OpenGL device is the one implementation; headless runs
// have none at all (see Graphics::device()).

#include "engine/math/Types.h"
#include "engine/platform/Screen.h"
#include "engine/render/Image.h"

#include <cstddef>

namespace engine {

class DrawList;
class RenderTexture;
class Texture;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// Starts a frame of the given drawable size. With blur > 0 the cameras draw into an
    /// offscreen picture that EndCameras blurs onto the screen.
    virtual void BeginFrame(int width, int height, float blur) = 0;
    /// Where the next draws go: a render texture, or the frame (nullptr). `viewport` in pixels.
    virtual void BeginTarget(RenderTexture* target, const Rect& viewport, bool clear,
                             const Color& clearColor) = 0;
    virtual void Draw(const DrawList& list, const Matrix4& viewProjection, const Color& globalLight) = 0;
    /// Ends the camera draws: applies the blur. Later draws (interface) go straight to the screen.
    virtual void EndCameras() = 0;
    /// The frame as it is now (rows from the top).
    virtual Image ReadFrame() = 0;

    virtual void Blit(const Texture& source, RenderTexture& target) = 0;
    virtual void ReadBack(RenderTexture& target) = 0;

    /// Draw calls issued since BeginFrame.
    std::size_t drawCalls = 0;
};

}  // namespace engine
