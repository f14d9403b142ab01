#pragma once
// The player's say over the sentiment link: the "weather follows my face" switch and the
// camera choice, both kept in the stored settings, and the one live client they allow. Off
// (or the camera "none") means no client at all: the camera is stopped and the connection
// closed, and the weather runs on its own. On again makes a fresh client; another camera or
// another service address makes a fresh client with it. One switch per run, surviving scene
// loads.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/CameraBackend.h"

#include <cstdint>
#include <string>
#include <vector>

class GameServerBehaviour;

class SentimentLinkSwitch final : public engine::Component {
public:
    /// Stored settings: the switch (0 or 1, on when missing) and the camera ("" for the first
    /// camera facing the player, kNoCamera, or a camera's name).
    static constexpr const char* kFaceKey = "weatherFollowsFace";
    static constexpr const char* kCameraKey = "cameraDevice";
    static constexpr const char* kNoCamera = "none";

    /// Why the weather follows the face or not.
    enum class Status { following, switchedOff, cameraOff, noCamera };

    /// Makes the run's switch on an object of its own; the client follows on its first frame.
    static SentimentLinkSwitch* Install();
    /// The run's switch, or nullptr.
    static SentimentLinkSwitch* current();

    /// The stored choices, read with fall-backs (a spoilt value logs once and reads as the default).
    static bool StoredFollowsFace();
    static std::string StoredCamera();
    /// Store a choice for the next run (the live switch's setters store and apply).
    static void StoreFollowsFace(bool on);
    static void StoreCamera(const std::string& choice);

    bool followsFace() const { return followsFace_; }
    /// Stores the switch and applies it from this frame on.
    void SetFollowsFace(bool on);
    /// The camera choice as stored ("" = the first facing the player).
    const std::string& camera() const { return camera_; }
    /// Stores the choice and starts the link again with it.
    void SetCamera(const std::string& choice);
    /// The name of the camera the link uses (or would use), "" when there is none.
    std::string CameraInUse() const;
    /// Starts the link again (a new service address took effect).
    void Restart();

    /// The cameras of the run's source, as last looked up (at creation and by RefreshDevices).
    const std::vector<engine::WebCamDevice>& devices() const { return devices_; }
    /// Looks the cameras up again (the settings screen does when it opens).
    void RefreshDevices();

    Status status() const { return StatusOf(followsFace_, camera_, !devices_.empty()); }
    /// The status these choices give, with or without a camera listed.
    static Status StatusOf(bool followsFace, const std::string& camera, bool anyCamera);
    /// The live client, or nullptr.
    GameServerBehaviour* client() const;
    /// Clients made in this run (a restart makes one more).
    int clientsMade() const { return clientsMade_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopClient();

    engine::Ref<GameServerBehaviour> client_;
    std::vector<engine::WebCamDevice> devices_;
    bool followsFace_ = true;
    std::string camera_;
    bool restartPending_ = false;
    /// A client stopped in this frame is gone only at its end: the next one waits a frame, so
    /// the old camera is closed before the new one opens it.
    std::int64_t stoppedFrame_ = -1;
    int clientsMade_ = 0;
};
