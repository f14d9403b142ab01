/*
 * Reads the process's page counts from Linux's /proc and turns the resident one into bytes.
 */
#include "app/RunClock.h"

#include <unistd.h>
#include <fstream>

std::uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return 0;
    return residentPages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}
