#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/EventSink.hpp"

namespace sl {

/// Keeps event lines in memory: for runs that must leave no file behind (a profile kept in
/// memory, tests). Safe to read from the main thread while the writer appends.
class MemorySink final : public EventSink {
public:
    bool append(std::string_view lines) override;
    /// Every line kept so far, without its newline, oldest first.
    std::vector<std::string> lines() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace sl
