/*
 * Supplies the camera list to the setting control. Choices fills names_ with the full device names
 * in the order of the labels, and InForce and Choose translate between those names and label
 * positions, so Choices has to run first. The position after the last camera stands for "off".
 */
#include "game/ui/ScreenInteraction_CameraDevice.h"

#include "engine/media/WebCam.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/sentiment/SentimentLinkSwitch.h"

MOODSLOPE_COMPONENT(ScreenInteraction_CameraDevice)

namespace {

// Camera names run long ("synthetic:/home/..."): the end tells them apart, so it is kept.
std::string Shortened(const std::string& name, int maxLength) {
    // At least 4, which leaves room for the dots and one character of the name.
    const auto limit = static_cast<std::size_t>(std::max(maxLength, 4));
    if (name.size() <= limit) return name;
    // With a limit of 24, a name of 30 characters keeps its last 21 after the dots.
    return "..." + name.substr(name.size() - (limit - 3));
}

}  // namespace

void ScreenInteraction_CameraDevice::Reflect(engine::Reflector& r) {
    ScreenInteraction_SettingChoice::Reflect(r);
    r.Field("maxShownLength", maxShownLength);
}

std::vector<std::string> ScreenInteraction_CameraDevice::Choices() {
    names_.clear();
    SentimentLinkSwitch* link = SentimentLinkSwitch::current();
    // Refreshed before the list is read below, so the labels show the cameras present now.
    if (link) link->RefreshDevices();
    const auto devices = link ? link->devices() : engine::WebCam::devices();
    std::vector<std::string> shown;
    for (const auto& device : devices) {
        names_.push_back(device.name);
        shown.push_back(Shortened(device.name, maxShownLength));
    }
    shown.push_back(devices.empty() ? "none found" : "off");
    return shown;
}

int ScreenInteraction_CameraDevice::InForce() {
    const SentimentLinkSwitch* link = SentimentLinkSwitch::current();
    const std::string choice = link ? link->camera() : SentimentLinkSwitch::StoredCamera();
    const int off = static_cast<int>(names_.size());
    // With no cameras this is position 0, the "none found" label.
    if (choice == SentimentLinkSwitch::kNoCamera || names_.empty()) return off;
    // A link is asked for the camera it really uses; a name that is not in the list ends at "off"
    // below.
    const std::string inUse = link ? link->CameraInUse() : choice;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == inUse) return static_cast<int>(i);
    return off;
}

void ScreenInteraction_CameraDevice::Choose(int index) {
    // With no camera at all there is nothing to choose between.
    if (names_.empty()) return;
    const std::string choice = index < static_cast<int>(names_.size())
                                   ? names_[static_cast<std::size_t>(index)]
                                   : SentimentLinkSwitch::kNoCamera;
    if (SentimentLinkSwitch* link = SentimentLinkSwitch::current())
        link->SetCamera(choice);
    else
        SentimentLinkSwitch::StoreCamera(choice);
}
