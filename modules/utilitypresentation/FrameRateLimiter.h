#pragma once

#include "engine/core/Component.h"

namespace WispModules::UtilityCollection {

/// Sets the application's target frame rate at creation.
class FrameRateLimiter final : public engine::Component {
public:
    int targetFrameRate = 30;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
};

}  // namespace WispModules::UtilityCollection
