#pragma once
// A date and time in seven parts, for authored and stored dates.

#include "engine/reflect/Reflector.h"

#include <chrono>
#include <cstdint>

namespace WispModules::UtilityCollection {

struct WispDateTime {
    using TimePoint = std::chrono::system_clock::time_point;

    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t millisecond = 0;

    WispDateTime() = default;
    /// The parts of `dateTime` in local time.
    explicit WispDateTime(TimePoint dateTime) { SetDate(dateTime); }

    void SetDate(TimePoint dateTime);
    void SetNow() { SetDate(std::chrono::system_clock::now()); }
    /// The moment these parts name in local time.
    TimePoint ToDateTime() const;

    void Reflect(engine::Reflector& r);
};

}  // namespace WispModules::UtilityCollection
