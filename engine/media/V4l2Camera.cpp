// Cameras through Video4Linux2: memory-mapped streaming, MJPEG preferred (small over USB),
// YUYV otherwise. A capture thread waits for frames with a timeout, so stopping never hangs
// on a camera that went quiet.

#include "engine/core/Log.h"
#include "engine/media/CameraBackend.h"
#include "engine/media/ImageScaling.h"
#include "engine/media/Jpeg.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace engine {
namespace {

constexpr int kMaxDevices = 64;
// Only a request: the driver may grant another number, and OpenDevice goes by what it returns.
constexpr int kBufferCount = 4;

// A signal can interrupt an ioctl before it has done its work, so that case is repeated and not
// reported as a failure.
int Xioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

struct FoundDevice {
    WebCamDevice device;
    std::string path;
};

// Tries every number because the nodes can have gaps: /dev/video0 and /dev/video2 may exist
// without /dev/video1. Nodes that cannot be opened are skipped silently.
std::vector<FoundDevice> Scan() {
    std::vector<FoundDevice> found;
    for (int i = 0; i < kMaxDevices; ++i) {
        const std::string path = "/dev/video" + std::to_string(i);
        const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        v4l2_capability cap{};
        if (Xioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
            // `capabilities` covers the whole physical device, `device_caps` just this node, so
            // the latter is preferred where the driver fills it in.
            const unsigned caps =
                (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
            // Metadata nodes and output devices share the /dev/video names; only capture counts.
            if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING)) {
                FoundDevice entry;
                entry.path = path;
                entry.device.name = reinterpret_cast<const char*>(cap.card);
                // Open finds a camera by name, so names must differ. Two cameras called "Cam" on
                // video0 and video2 become "Cam" and "Cam (/dev/video2)".
                for (const auto& other : found)
                    if (other.device.name == entry.device.name) entry.device.name += " (" + path + ")";
                v4l2_control orientation{};
                orientation.id = V4L2_CID_CAMERA_ORIENTATION;
                // Many cameras lack this control; the call then fails and the default, front
                // facing, stands.
                if (Xioctl(fd, VIDIOC_G_CTRL, &orientation) == 0 &&
                    orientation.value == V4L2_CAMERA_ORIENTATION_BACK)
                    entry.device.isFrontFacing = false;
                found.push_back(std::move(entry));
            }
        }
        close(fd);
    }
    return found;
}

// Shared by the caller's thread and the capture thread. mutex_ guards latest_ and serial_, and
// running_ is atomic. The device fields need no lock because they are written only before the
// capture thread starts or after it has been joined.
class V4l2Stream final : public CameraStream {
public:
    V4l2Stream(std::string path, std::string name, int width, int height, int fps)
        : path_(std::move(path)), name_(std::move(name)), width_(width), height_(height), fps_(fps) {}
    // Needed even after a capture error, since destroying a std::thread that was not joined ends
    // the program.
    ~V4l2Stream() override { Stop(); }

    bool Start() override {
        if (running_) return true;
        if (!OpenDevice()) {
            // OpenDevice can fail at any step, and this undoes the steps it completed.
            CloseDevice();
            return false;
        }
        // Must be set before the thread starts, or Capture could see false and leave at once.
        running_ = true;
        thread_ = std::thread([this] { Capture(); });
        return true;
    }

    void Stop() override {
        if (!running_) return;
        running_ = false;
        // Joining comes before closing, because the thread may still be reading a mapped buffer.
        // The wait is about one poll timeout plus any decoding in progress. A thread that ended on
        // an error leaves running_ set, so it is joined and cleaned up here too.
        if (thread_.joinable()) thread_.join();
        CloseDevice();
    }

    bool Latest(Image& out, std::uint64_t& serial) override {
        std::lock_guard lock(mutex_);
        // serial_ stays 0 until the first frame is decoded, so a caller that starts at 0 gets no
        // empty picture.
        if (serial_ == serial) return false;
        out = latest_;
        serial = serial_;
        return true;
    }

private:
    // Reads errno, so call it straight after the failing call, before anything else can change it.
    // Returning false lets callers write `return Fail(...)`.
    bool Fail(const char* what) {
        Log::Error("Camera \"{}\": {} failed: {}", name_, what, std::strerror(errno));
        return false;
    }

    // The order is fixed by V4L2: the format decides the buffer size, so it comes before the
    // buffers are requested, and these are mapped and queued before streaming starts.
    bool OpenDevice() {
        fd_ = open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return Fail("open");
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = static_cast<unsigned>(width_);
        format.fmt.pix.height = static_cast<unsigned>(height_);
        format.fmt.pix.field = V4L2_FIELD_ANY;
        format.fmt.pix.pixelformat = V4L2_PIX_FMT_MJPEG;
        // A driver may succeed and still substitute another format, so the returned value is
        // checked as well as the result.
        if (Xioctl(fd_, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_MJPEG) {
            format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
            if (Xioctl(fd_, VIDIOC_S_FMT, &format) != 0) return Fail("setting the format");
            if (format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) {
                Log::Error("Camera \"{}\": offers neither MJPEG nor YUYV frames", name_);
                return false;
            }
        }
        pixelFormat_ = format.fmt.pix.pixelformat;
        // The driver may have changed the size too; from here on its values count, not the
        // requested ones.
        frameWidth_ = static_cast<int>(format.fmt.pix.width);
        frameHeight_ = static_cast<int>(format.fmt.pix.height);
        stride_ = static_cast<int>(format.fmt.pix.bytesperline);
        // YUYV takes 2 bytes a pixel. The stride is used only for that format.
        if (stride_ <= 0) stride_ = frameWidth_ * 2;

        v4l2_streamparm parm{};
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // Time per frame as a fraction of a second: 30 fps is 1/30.
        parm.parm.capture.timeperframe = {1, static_cast<unsigned>(std::max(fps_, 1))};
        Xioctl(fd_, VIDIOC_S_PARM, &parm);  // a hint; many cameras keep their own rate

        v4l2_requestbuffers request{};
        request.count = kBufferCount;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        if (Xioctl(fd_, VIDIOC_REQBUFS, &request) != 0 || request.count == 0)
            return Fail("requesting buffers");
        for (unsigned i = 0; i < request.count; ++i) {
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            buffer.index = i;
            if (Xioctl(fd_, VIDIOC_QUERYBUF, &buffer) != 0) return Fail("querying a buffer");
            void* start =
                mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
            if (start == MAP_FAILED) return Fail("mapping a buffer");
            // Stored before queueing, so CloseDevice unmaps it even if the next call fails. The
            // position in buffers_ equals the driver's index, which Capture relies on.
            buffers_.push_back({start, buffer.length});
            if (Xioctl(fd_, VIDIOC_QBUF, &buffer) != 0) return Fail("queueing a buffer");
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Xioctl(fd_, VIDIOC_STREAMON, &type) != 0) return Fail("starting the stream");
        streaming_ = true;
        Log::Info("Camera \"{}\": {}x{} {}", name_, frameWidth_, frameHeight_,
                  pixelFormat_ == V4L2_PIX_FMT_MJPEG ? "MJPEG" : "YUYV");
        return true;
    }

    // Also works on a partly opened device: streaming_, buffers_ and fd_ each record what there is
    // to undo. Afterwards the stream can be started again.
    void CloseDevice() {
        if (streaming_) {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Xioctl(fd_, VIDIOC_STREAMOFF, &type);
            streaming_ = false;
        }
        for (auto& b : buffers_) munmap(b.start, b.length);
        buffers_.clear();
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    // Runs on thread_ until running_ is cleared or the device fails. Each frame it takes goes back
    // to the driver, whether it was decoded, skipped or bad.
    void Capture() {
        // Frames come faster than anyone reads them; decode only as many as were asked for.
        const auto interval = std::chrono::milliseconds(1000 / std::max(fps_, 1));
        auto nextDecode = std::chrono::steady_clock::now();
        int badFrames = 0;
        Image decoded;
        while (running_) {
            pollfd p{fd_, POLLIN, 0};
            // The 200 ms timeout bounds how long a silent camera can keep the loop from checking
            // running_ again.
            const int ready = poll(&p, 1, 200);
            if (ready < 0 && errno != EINTR) {
                Fail("waiting for a frame");
                return;
            }
            if (ready <= 0) continue;
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            if (Xioctl(fd_, VIDIOC_DQBUF, &buffer) != 0) {
                // The device is opened non-blocking, so this only means that no frame was ready
                // after all.
                if (errno == EAGAIN) continue;
                Fail("taking a frame");
                return;
            }
            const auto now = std::chrono::steady_clock::now();
            if (now >= nextDecode && buffer.index < buffers_.size()) {
                // Counted from now, not from the last deadline, so a stall is not followed by a
                // burst of decoding. At 10 fps the interval is 100 ms, so frames 33 and 67 ms
                // after a decoded one are skipped.
                nextDecode = now + interval;
                const auto* bytes = static_cast<const std::uint8_t*>(buffers_[buffer.index].start);
                // Keeps the decoder inside the mapping, whatever length the driver reports.
                const std::size_t used =
                    std::min<std::size_t>(buffer.bytesused, buffers_[buffer.index].length);
                bool ok;
                if (pixelFormat_ == V4L2_PIX_FMT_MJPEG) {
                    decoded = DecodeJpeg(bytes, used);
                    ok = !decoded.empty();
                } else {
                    ok = YuyvToRgba(bytes, used, frameWidth_, frameHeight_, stride_, decoded);
                }
                if (ok) {
                    std::lock_guard lock(mutex_);
                    // Decoding is finished before the lock is taken, so Latest never waits for it.
                    // The old picture moves into `decoded`, where the YUYV path can reuse its
                    // memory.
                    std::swap(latest_, decoded);
                    ++serial_;
                } else if (++badFrames == 1) {
                    Log::Warning("Camera \"{}\": dropping an undecodable frame", name_);
                }
            }
            // Only now, because the driver may overwrite a buffer once it is queued. Without this
            // call it would run out of buffers after a few frames.
            Xioctl(fd_, VIDIOC_QBUF, &buffer);
        }
    }

    struct Mapped {
        void* start;
        std::size_t length;
    };

    std::string path_;
    std::string name_;
    // What the caller asked for; the frame fields below hold what the driver granted.
    int width_, height_, fps_;
    int fd_ = -1;
    unsigned pixelFormat_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0, stride_ = 0;
    std::vector<Mapped> buffers_;
    bool streaming_ = false;
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::mutex mutex_;
    Image latest_;
    std::uint64_t serial_ = 0;
};

// Keeps no device list: every call scans again, so cameras plugged in or removed in between are
// noticed.
class V4l2Backend final : public CameraBackend {
public:
    explicit V4l2Backend(std::string only) : only_(std::move(only)) {}

    std::vector<WebCamDevice> Devices() override {
        std::vector<WebCamDevice> out;
        for (auto& found : Found()) out.push_back(found.device);
        return out;
    }

    // Only creates the stream. The device itself is opened for capture in Start, which can still
    // fail.
    std::unique_ptr<CameraStream> Open(const std::string& deviceName, int width, int height,
                                       int fps) override {
        for (auto& found : Found())
            if (found.device.name == deviceName)
                return std::make_unique<V4l2Stream>(found.path, deviceName, width, height, fps);
        Log::Error("Camera \"{}\": no such device", deviceName);
        return nullptr;
    }

private:
    std::vector<FoundDevice> Found() const {
        std::vector<FoundDevice> all = Scan();
        if (only_.empty()) return all;
        // Filters after Scan has made the names distinct, so a camera has the same name with or
        // without the filter, and `only` may be a name with the path suffix.
        std::erase_if(all,
                      [this](const FoundDevice& d) { return d.device.name != only_ && d.path != only_; });
        return all;
    }

    std::string only_;
};

}  // namespace

std::unique_ptr<CameraBackend> MakeV4l2Backend(std::string only) {
    return std::make_unique<V4l2Backend>(std::move(only));
}

}  // namespace engine
