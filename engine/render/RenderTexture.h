#pragma once
// A texture that cameras and Graphics::Blit draw into, and that can be read back to the CPU.
// With a GPU the pixels live there until ReadPixels; without one (headless) blits scale on
// the CPU, so the same code runs in both.

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture() = default;
    RenderTexture(int width, int height);

    /// A texture of that size from a pool of released ones (or a new one). Give it back with
    /// ReleaseTemporary; it stays valid until then.
    static RenderTexture* GetTemporary(int width, int height);
    static void ReleaseTemporary(RenderTexture* texture);
    /// Frees every pooled texture that is not in use (a new runtime, tests).
    static void ReleaseAllTemporary();

    /// Brings the pixels to the CPU (image()); a no-op headless, where they are already there.
    const Image& ReadPixels();

    /// The GPU holds newer pixels than image() (set by the device after drawing into it).
    bool gpuNewer = false;
    /// The CPU image is newer than the GPU copy.
    void SetCpuPixels(Image image) {
        SetImage(std::move(image));
        gpuNewer = false;
    }
};

}  // namespace engine
