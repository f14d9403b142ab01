#pragma once
// JPEG through TurboJPEG: 8 bits a channel, 4:2:0 chroma. The encoder keeps its handle and
// output buffer between frames, so a stream of same-sized frames allocates nothing.

#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class JpegEncoder {
public:
    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    /// Encodes an RGBA image (alpha is dropped). The bytes stay valid until the next Encode.
    /// Returns false (and logs) for an empty image or a codec failure; `size` is then 0.
    bool Encode(const Image& image, int quality);
    const std::uint8_t* data() const { return buffer_; }
    std::size_t size() const { return size_; }

private:
    void* handle_ = nullptr;
    unsigned char* buffer_ = nullptr;
    unsigned long capacity_ = 0;
    std::size_t size_ = 0;
};

/// A copy of one encoding.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);

/// Decodes a JPEG to RGBA. An empty image for anything that is not a readable JPEG (no log:
/// callers decide how loud a bad frame is).
Image DecodeJpeg(const std::uint8_t* data, std::size_t size);

/// Width and height from the JPEG header without decoding; {0, 0} when it is not one.
struct ImageSize {
    int width = 0;
    int height = 0;
};
ImageSize ReadJpegSize(const std::uint8_t* data, std::size_t size);

}  // namespace engine
