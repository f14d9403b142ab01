/*
 * Routes texture copies and read-backs to the running render device, or resamples on the CPU when
 * none is set.
 */
#include "engine/render/Graphics.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::Blit(const Texture& source, RenderTexture& target) {
    if (device_) {
        device_->Blit(source, target);
        return;
    }
    const Image& from = source.image();
    if (from.width == target.width() && from.height == target.height())
        target.SetCpuPixels(from);
    else
        target.SetCpuPixels(from.Resized(target.width(), target.height()));
}

void Graphics::ReadBack(RenderTexture& target) {
    if (device_) device_->ReadBack(target);
    // Cleared with or without a device, so the flag is down after every call.
    target.gpuNewer = false;
}

}  // namespace engine
