#pragma once

/// Heap allocations through operator new since the program started (this benchmark replaces
/// the global operator new to count them).
long long AllocationCount();
