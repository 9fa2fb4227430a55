#include "platform/os/ThreadPlacement.hpp"

#include <sched.h>
#include <sys/types.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace sl {
namespace {

std::vector<int> allowedCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &set)) cores.push_back(core);
    return cores;
}

/// This process's threads named `prefix`…, in name order, so the placement is the same each run.
std::vector<std::pair<std::string, pid_t>> threadsNamed(std::string_view prefix) {
    std::vector<std::pair<std::string, pid_t>> threads;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        const std::string id = task.path().filename().string();
        pid_t tid = 0;
        if (!name.starts_with(prefix) || std::from_chars(id.data(), id.data() + id.size(), tid).ec != std::errc{})
            continue;
        threads.emplace_back(std::move(name), tid);
    }
    std::sort(threads.begin(), threads.end());
    return threads;
}

}  // namespace

std::size_t spreadThreadsOverCores(std::string_view prefix) {
    const std::vector<int> cores = allowedCores();
    const auto threads = threadsNamed(prefix);
    // With cores to spare the kernel finds an idle one on its own, and pinning would take that
    // freedom away from it.
    if (cores.empty() || threads.size() < cores.size()) return 0;
    std::size_t placed = 0;
    for (std::size_t i = 0; i < threads.size(); ++i) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cores[i % cores.size()], &set);
        if (sched_setaffinity(threads[i].second, sizeof set, &set) == 0) ++placed;
    }
    return placed;
}

}  // namespace sl
