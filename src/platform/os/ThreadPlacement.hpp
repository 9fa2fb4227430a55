#pragma once

#include <cstddef>
#include <string_view>

namespace sl {

/// Gives each of this process's threads whose name starts with `prefix` a core of its own, taken
/// in turn from the cores the process may run on, when those threads are at least as many as the
/// cores. Returns how many threads were placed.
///
/// A software GL driver wakes its rasteriser threads from the thread that draws, and the kernel
/// tends to queue them on that thread's core. With no spare core to move one to, a frame then
/// runs on one core for as long as it takes the balancer to notice: frames of twice the time.
std::size_t spreadThreadsOverCores(std::string_view prefix);

}  // namespace sl
