/*
 * Splits each batch into single lines under a mutex that readers share.
 */
#include "platform/analytics/MemorySink.hpp"

namespace sl {

bool MemorySink::append(std::string_view lines) {
    const std::lock_guard lock(mutex_);
    while (!lines.empty()) {
        // Text after the last newline is kept as a line too: "a\nb" gives "a" and "b".
        const auto end = lines.find('\n');
        lines_.emplace_back(lines.substr(0, end));
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    }
    return true;
}

std::vector<std::string> MemorySink::lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

}  // namespace sl
