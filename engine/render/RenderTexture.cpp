/*
 * Lends out render textures by exact size from a shared pool. Releasing one only marks it free for
 * the next request of the same size; ReleaseAllTemporary is what destroys the free ones.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/RuntimeReset.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace {
struct Pooled {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
};
std::vector<Pooled>& Pool() {
    static std::vector<Pooled> pool;
    return pool;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height) {
    SetName("RenderTexture");
    SetImage(Image(width, height, 0x000000ffu));
}

RenderTexture* RenderTexture::GetTemporary(int width, int height) {
    for (auto& entry : Pool()) {
        if (!entry.inUse && entry.texture->width() == width && entry.texture->height() == height) {
            // A reused texture is not cleared here, so it comes back with whatever was last drawn
            // into it.
            entry.inUse = true;
            return entry.texture.get();
        }
    }
    // The pool holds pointers, so growing the vector moves the entries but leaves textures already
    // lent out at their address.
    Pool().push_back({std::make_unique<RenderTexture>(width, height), true});
    return Pool().back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    // A null or foreign pointer matches no entry and changes nothing.
    for (auto& entry : Pool())
        if (entry.texture.get() == texture) entry.inUse = false;
}

void RenderTexture::ReleaseAllTemporary() {
    auto& pool = Pool();
    pool.erase(std::remove_if(pool.begin(), pool.end(), [](const Pooled& p) { return !p.inUse; }),
               pool.end());
}

const Image& RenderTexture::ReadPixels() {
    if (gpuNewer) Graphics::ReadBack(*this);
    return image();
}

}  // namespace engine

MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("render texture pool",
                                    [] { engine::RenderTexture::ReleaseAllTemporary(); })
