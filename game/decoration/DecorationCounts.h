#pragma once
// How many decoration objects are in use and waiting in their pools.

#include <vector>

class GroundDecoLayer;

struct DecorationCounts {
    int active = 0;
    int pooled = 0;
};

/// Over the pools of every option of `layers` and of their companions, each pool once.
DecorationCounts CountDecoration(const std::vector<GroundDecoLayer*>& layers);
