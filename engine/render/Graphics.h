#pragma once
// Drawing outside the cameras: copying a texture into a render texture (scaled), reading a
// render texture back. Uses the GPU when a render device is running, the CPU otherwise.

namespace engine {

class RenderDevice;
class RenderTexture;
class Texture;

class Graphics {
public:
    /// Copies `source` into `target`, scaled to the target's size (bilinear).
    static void Blit(const Texture& source, RenderTexture& target);
    /// Brings a render texture's GPU pixels to its image (RenderTexture::ReadPixels calls it).
    static void ReadBack(RenderTexture& target);

    /// The running device, or nullptr (headless). Set by the render system.
    static RenderDevice* device() { return device_; }
    static void SetDevice(RenderDevice* device) { device_ = device; }

private:
    static inline RenderDevice* device_ = nullptr;
};

}  // namespace engine
