#include "game/sentiment/SentimentLinkSwitch.h"

#include "engine/core/BackgroundCloser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/media/WebCam.h"
#include "engine/platform/CheckedSettings.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/sentiment/GameServerBehaviour.h"

#include <algorithm>

MOODSLOPE_COMPONENT(SentimentLinkSwitch)

namespace {

engine::Ref<SentimentLinkSwitch>& Current() {
    static engine::Ref<SentimentLinkSwitch> current;
    return current;
}

}  // namespace

SentimentLinkSwitch* SentimentLinkSwitch::Install() {
    if (SentimentLinkSwitch* existing = current()) return existing;
    return engine::GameObject::Create("SentimentLink")->AddComponent<SentimentLinkSwitch>();
}

SentimentLinkSwitch* SentimentLinkSwitch::current() {
    return Current().Get();
}

bool SentimentLinkSwitch::StoredFollowsFace() {
    return engine::CheckedSettings::ReadSwitch(engine::Settings::Default(), kFaceKey, true);
}

std::string SentimentLinkSwitch::StoredCamera() {
    return engine::CheckedSettings::ReadText(engine::Settings::Default(), kCameraKey, "", nullptr);
}

void SentimentLinkSwitch::Awake() {
    Current() = engine::Ref<SentimentLinkSwitch>(this);
    gameObject().DontDestroyOnLoad();
    followsFace_ = StoredFollowsFace();
    camera_ = StoredCamera();
    devices_ = engine::WebCam::devices();
    const std::string inUse = CameraInUse();
    if (!camera_.empty() && camera_ != kNoCamera && inUse != camera_)
        engine::Log::Warning("The camera \"{}\" chosen in the settings is not connected: using {}",
                             engine::EscapeForLog(camera_),
                             inUse.empty() ? std::string("none") : "\"" + engine::EscapeForLog(inUse) + "\"");
}

void SentimentLinkSwitch::OnDestroy() {
    StopClient();
    if (Current().Get() == this) Current() = {};
}

void SentimentLinkSwitch::StoreFollowsFace(bool on) {
    engine::Settings& settings = engine::Settings::Default();
    settings.SetInt(kFaceKey, on ? 1 : 0);
    settings.Save();
}

void SentimentLinkSwitch::StoreCamera(const std::string& choice) {
    engine::Settings& settings = engine::Settings::Default();
    settings.SetString(kCameraKey, choice);
    settings.Save();
}

void SentimentLinkSwitch::SetFollowsFace(bool on) {
    followsFace_ = on;
    StoreFollowsFace(on);
}

void SentimentLinkSwitch::SetCamera(const std::string& choice) {
    if (choice == camera_) return;
    camera_ = choice;
    StoreCamera(choice);
    Restart();
}

std::string SentimentLinkSwitch::CameraInUse() const {
    if (camera_ == kNoCamera || devices_.empty()) return {};
    for (const auto& device : devices_)
        if (device.name == camera_) return device.name;
    // The client's own rule: the first camera facing the player, else the first.
    for (const auto& device : devices_)
        if (device.isFrontFacing) return device.name;
    return devices_.front().name;
}

void SentimentLinkSwitch::Restart() {
    restartPending_ = true;
}

void SentimentLinkSwitch::RefreshDevices() {
    const bool had = !devices_.empty();
    devices_ = engine::WebCam::devices();
    // A camera plugged in since the start: the client that found none starts again.
    if (!had && !devices_.empty()) Restart();
}

SentimentLinkSwitch::Status SentimentLinkSwitch::StatusOf(bool followsFace, const std::string& camera,
                                                          bool anyCamera) {
    if (!followsFace) return Status::switchedOff;
    if (camera == kNoCamera) return Status::cameraOff;
    if (!anyCamera) return Status::noCamera;
    return Status::following;
}

GameServerBehaviour* SentimentLinkSwitch::client() const {
    return client_.Get();
}

void SentimentLinkSwitch::StopClient() {
    GameServerBehaviour* live = client_.Get();
    if (!live) return;
    // Its end stops the camera and closes the connection.
    engine::Destroy(&live->gameObject());
    client_ = {};
    stoppedFrame_ = engine::Time::frameCount();
}

void SentimentLinkSwitch::Update() {
    const Status now = status();
    // Without a camera the client is still made, once: it says why nothing streams.
    const bool wanted = now == Status::following || now == Status::noCamera;
    if (!wanted || restartPending_) {
        restartPending_ = false;
        StopClient();
        return;
    }
    if (client_ || engine::Time::frameCount() <= stoppedFrame_) return;
    // The last link is still saying goodbye: its camera is not free yet.
    const auto* closer = engine::Runtime::Current().FindSystem<engine::BackgroundCloser>();
    if (closer && closer->busy()) return;
    engine::GameObject* object = engine::GameObject::Create("SentimentClient");
    // It keeps itself across scene loads when it has a camera; without one it stays too, so
    // it is not made again (and does not say again that there is none) on every load.
    object->DontDestroyOnLoad();
    client_ = engine::Ref<GameServerBehaviour>(object->AddComponent<GameServerBehaviour>());
    ++clientsMade_;
}
