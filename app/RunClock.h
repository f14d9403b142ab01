#pragma once
// Wall-clock helpers for the frame loop.

#include <chrono>
#include <cstdint>

/// Seconds since `start`.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Resident memory of this process in bytes (0 where the system does not tell).
std::uint64_t ResidentBytes();
