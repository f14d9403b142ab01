#pragma once
// The run's screen figures for the statistics file: "screens" (the open screens at the end,
// by layer, and how many switches passed and were blocked) and "flow" (started, paused).

#include "engine/core/Component.h"

class ScreenStatistics final : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
};
