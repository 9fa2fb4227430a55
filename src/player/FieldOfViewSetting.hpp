#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// Gives the Camera on its object the player's field of view ("FieldOfView") when the scene is
/// made, in place of the scene's value; the weapon camera keeps its own, so guns do not stretch.
class FieldOfViewSetting final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "FieldOfViewSetting";

protected:
    void awake() override;
};

}  // namespace sl
