#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// Pauses the level from the "Pause" button (the pause key, a gamepad's start button) while the
/// game runs; a stopped game (paused or on a result panel) ignores it.
class PauseKey final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "PauseKey";

protected:
    void update() override;
};

}  // namespace sl
