/*
 * Compresses RGBA images to JPEG and reads JPEG data back through TurboJPEG. The encoder object
 * owns a codec handle and an output buffer that grows when a larger image arrives, and the
 * one-shot function wraps a temporary encoder and copies its bytes out. Decoding creates a handle
 * for each call and checks the header before it allocates the picture.
 */
#include "engine/media/Jpeg.h"

#include "engine/core/Log.h"

#include <turbojpeg.h>

#include <algorithm>

namespace engine {

JpegEncoder::JpegEncoder() : handle_(tjInitCompress()) {
    if (!handle_) Log::Error("JPEG: the encoder could not be created: {}", tjGetErrorStr2(nullptr));
}

JpegEncoder::~JpegEncoder() {
    if (buffer_) tjFree(buffer_);
    if (handle_) tjDestroy(handle_);
}

bool JpegEncoder::Encode(const Image& image, int quality) {
    // Cleared first, so every failure below leaves size() at 0 even if an earlier image was
    // encoded.
    size_ = 0;
    if (!handle_) return false;
    // TurboJPEG is not told how long the pixel vector is, so a short one has to be caught here.
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("JPEG: cannot encode an empty image");
        return false;
    }
    const unsigned long needed = tjBufSize(image.width, image.height, TJSAMP_420);
    if (needed > capacity_) {
        if (buffer_) tjFree(buffer_);
        buffer_ = tjAlloc(static_cast<int>(needed));
        // Capacity falls to 0 together with the buffer, so the next call tries to allocate again.
        capacity_ = buffer_ ? needed : 0;
        if (!buffer_) {
            Log::Error("JPEG: out of memory for a {}x{} image", image.width, image.height);
            return false;
        }
    }
    // Goes in as the room available and comes back as the number of bytes written.
    unsigned long size = capacity_;
    // The buffer is big enough for the worst case, so TurboJPEG never has to reallocate it.
    if (tjCompress2(handle_, image.pixels.data(), image.width, 0, image.height, TJPF_RGBA, &buffer_, &size,
                    TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_NOREALLOC) != 0) {
        Log::Error("JPEG: encoding failed: {}", tjGetErrorStr2(handle_));
        return false;
    }
    size_ = size;
    return true;
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
    JpegEncoder encoder;
    if (!encoder.Encode(image, quality)) return {};
    return {encoder.data(), encoder.data() + encoder.size()};
}

namespace {

// Releases the handle on every return path of the functions below.
struct Decompressor {
    tjhandle handle = tjInitDecompress();
    ~Decompressor() {
        if (handle) tjDestroy(handle);
    }
};

// The order of the tests matters: the codec is called only with a handle and some data. After a
// failure `out` must not be used, so ReadJpegSize returns a fresh {0, 0} instead.
bool ReadHeader(const Decompressor& d, const std::uint8_t* data, std::size_t size, ImageSize& out) {
    int subsampling = 0, colorspace = 0;
    return d.handle && data && size > 0 &&
           tjDecompressHeader3(d.handle, data, static_cast<unsigned long>(size), &out.width, &out.height,
                               &subsampling, &colorspace) == 0;
}

}  // namespace

ImageSize ReadJpegSize(const std::uint8_t* data, std::size_t size) {
    Decompressor d;
    ImageSize header;
    return ReadHeader(d, data, size, header) ? header : ImageSize{};
}

Image DecodeJpeg(const std::uint8_t* data, std::size_t size) {
    Decompressor d;
    ImageSize header;
    if (!ReadHeader(d, data, size, header)) return {};
    const int width = header.width, height = header.height;
    // A header can claim anything; refuse sizes no camera or frame of ours would have.
    constexpr int kMaxSide = 16384;
    // Checked before the allocation. At the limit a picture already takes 16384 * 16384 * 4 bytes,
    // which is 1 GiB.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    Image image(width, height);
    if (tjDecompress2(d.handle, data, static_cast<unsigned long>(size), image.pixels.data(), width, 0, height,
                      TJPF_RGBA, 0) != 0) {
        // Warnings (a truncated stream padded with grey) still give a picture; errors none.
        if (tjGetErrorCode(d.handle) != TJERR_WARNING) return {};
    }
    return image;
}

}  // namespace engine
