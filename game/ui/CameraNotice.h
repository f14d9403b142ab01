#pragma once
// A line on the start screen for a player whose face does not drive the weather: no camera
// was found, the camera is set to off, or the face switch is off. The text of its own object
// says so in the words authored for each case; while the weather follows the face it shows
// the text it was authored with (the start screen's tagline, "the weather follows your face").

#include "engine/core/Component.h"

#include <string>

class CameraNotice final : public engine::Component {
public:
    std::string noCameraText = "No camera found: the weather runs on its own.";
    std::string cameraOffText = "The camera is off: the weather runs on its own.";
    std::string switchedOffText = "Face weather is off: the weather runs on its own.";

    /// What the notice says now; empty while the weather follows the face.
    std::string Notice() const;

    void OnEnable() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    /// Without the run's link (a scene on its own), whether the source lists a camera; looked
    /// up when the notice is shown, not every frame.
    bool cameraListed_ = false;
    std::string authoredText_;
    bool authoredRead_ = false;
};
