/*
 * Splits a clock time into local calendar parts and joins them again through the C library's tm
 * structure. SetDate and ToDateTime mirror each other, so an offset changed in one must change in
 * the other. Both depend on the time zone of the running process.
 */
#include "modules/utilitycollection/WispDateTime.h"

#include <ctime>

namespace WispModules::UtilityCollection {

void WispDateTime::SetDate(TimePoint dateTime) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(dateTime);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    year = static_cast<std::uint16_t>(local.tm_year + 1900);
    month = static_cast<std::uint16_t>(local.tm_mon + 1);
    day = static_cast<std::uint16_t>(local.tm_mday);
    hour = static_cast<std::uint16_t>(local.tm_hour);
    minute = static_cast<std::uint16_t>(local.tm_min);
    second = static_cast<std::uint16_t>(local.tm_sec);
    // time_t holds whole seconds here, so the milliseconds come from what remains: 12:00:05.250
    // leaves 250.
    const auto sinceSecond = dateTime - std::chrono::system_clock::from_time_t(seconds);
    millisecond = static_cast<std::uint16_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count());
}

WispDateTime::TimePoint WispDateTime::ToDateTime() const {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies; the zero left by the
    // initialiser would claim standard time and shift summer dates by an hour.
    local.tm_isdst = -1;
    // mktime normalises parts that are out of range, so 31 April becomes 1 May.
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) +
           std::chrono::milliseconds(millisecond);
}

void WispDateTime::Reflect(engine::Reflector& r) {
    r.Field("year", year);
    r.Field("month", month);
    r.Field("day", day);
    r.Field("hour", hour);
    r.Field("minute", minute);
    r.Field("second", second);
    r.Field("millisecond", millisecond);
}

}  // namespace WispModules::UtilityCollection
