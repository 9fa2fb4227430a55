#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// Pauses the level from the "Pause" button (the pause key, a gamepad's start button) or the
/// Escape key while the game runs; Escape on the pause panel resumes. A result panel ignores both.
class PauseKey final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "PauseKey";

protected:
    void update() override;
};

}  // namespace sl
