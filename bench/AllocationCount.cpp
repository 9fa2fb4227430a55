// A counting operator new for the benchmarks that report allocations per frame. The replacement
// is global, so it is linked only into those benchmark programs.

#include "AllocationCount.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed: the count is read between frames, never used to order other memory.
std::atomic<std::size_t> gAllocations{0};

void* allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace sl::bench {

std::size_t allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

void resetAllocationCount() {
    gAllocations.store(0, std::memory_order_relaxed);
}

}  // namespace sl::bench

// The array and nothrow forms of the standard library call these, so they count too.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
