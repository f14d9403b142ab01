// A camera made of picture files, for servers without a camera, scripted runs and tests.

#include "engine/core/Log.h"
#include "engine/media/CameraBackend.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Looks at the folder itself, not at subfolders. A folder that cannot be opened gives an empty
// list. Directory order is unspecified, hence the sort, which compares names as text: "10.png"
// comes before "2.png".
std::vector<fs::path> PictureFiles(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".bmp" || ext == ".tga")
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Has no thread: the picture to show is worked out from the clock whenever Latest is called.
// `pictures` must not be empty, because its size is used as a divisor; SyntheticBackend::Open
// makes sure of that.
class SyntheticStream final : public CameraStream {
public:
    SyntheticStream(std::vector<Image> pictures, int fps)
        : pictures_(std::move(pictures)), fps_(std::max(fps, 1)) {}

    bool Start() override {
        start_ = std::chrono::steady_clock::now();
        playing_ = true;
        return true;
    }
    void Stop() override { playing_ = false; }

    bool Latest(Image& out, std::uint64_t& serial) override {
        if (!playing_) return false;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        // Serial n (from 1) shows picture n-1 of the loop; it changes every 1/fps seconds.
        const auto tick = static_cast<std::uint64_t>(seconds * fps_) + 1;
        // Tests for equality, not order, so a caller with a high serial still gets pictures after
        // a restart has begun counting from 1 again.
        if (tick == serial) return false;
        // With 3 pictures at 10 fps, 0.45 s after the start gives tick 5 and picture 4 % 3 = 1. A
        // caller that asks rarely skips pictures instead of falling behind.
        out = pictures_[(tick - 1) % pictures_.size()];
        serial = tick;
        return true;
    }

private:
    std::vector<Image> pictures_;
    int fps_;
    std::chrono::steady_clock::time_point start_;
    bool playing_ = false;
};

class SyntheticBackend final : public CameraBackend {
public:
    explicit SyntheticBackend(std::string folder)
        : folder_(std::move(folder)), name_("synthetic:" + folder_) {}

    std::vector<WebCamDevice> Devices() override {
        if (PictureFiles(folder_).empty()) {
            Log::Warning("Synthetic camera: no pictures in \"{}\"", folder_);
            return {};
        }
        return {WebCamDevice{name_, true}};
    }

    // The requested size is ignored and pictures keep their own. All are loaded here, so Latest
    // does no file access.
    std::unique_ptr<CameraStream> Open(const std::string& deviceName, int, int, int fps) override {
        if (deviceName != name_) {
            Log::Error("Camera \"{}\": no such device", deviceName);
            return nullptr;
        }
        std::vector<Image> pictures;
        for (const auto& file : PictureFiles(folder_)) {
            Image picture = Image::Load(file.string());  // logs what it cannot read
            if (!picture.empty()) pictures.push_back(std::move(picture));
        }
        if (pictures.empty()) {
            Log::Error("Synthetic camera: none of the pictures in \"{}\" could be read", folder_);
            return nullptr;
        }
        return std::make_unique<SyntheticStream>(std::move(pictures), fps);
    }

private:
    // Must stay declared before name_, which is built from it after the constructor argument has
    // been moved away.
    std::string folder_;
    std::string name_;
};

}  // namespace

std::unique_ptr<CameraBackend> MakeSyntheticBackend(std::string folder) {
    return std::make_unique<SyntheticBackend>(std::move(folder));
}

}  // namespace engine
