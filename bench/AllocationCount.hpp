#pragma once

#include <cstddef>

namespace sl::bench {

/// Heap allocations made through operator new in this program since the last reset. Only a
/// benchmark that links the allocation counter has it; the game itself allocates as usual.
std::size_t allocationCount();
/// Starts the count again from zero, after a warm-up has filled the caches a steady frame reuses.
void resetAllocationCount();

}  // namespace sl::bench
