#pragma once
// The settings in force, for `--stats-json`: "settings": {"framerate", "vSync", "fullscreen",
// "volumes": {parameter: value}, "followsFace", "camera", "link" (why the face drives the
// weather or not), "linkState" (the live client's state, or "none"), "sentimentUrl"}. Read when the
// figures are written, from what runs (the platform, the mixer, the link), not from the file.

#include "engine/core/Component.h"

class SettingsStatistics final : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
};
