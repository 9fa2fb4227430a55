#pragma once

#include "platform/notify/Notifications.hpp"

namespace sl::test {

/// A wall clock that stands still until a test moves it.
class FakeWallClock final : public WallClock {
public:
    WallTime now() const override { return now_; }
    void advance(std::chrono::seconds by) { now_ += by; }
    void set(WallTime t) { now_ = t; }

private:
    WallTime now_ = std::chrono::system_clock::from_time_t(1'700'000'000);
};

}  // namespace sl::test
