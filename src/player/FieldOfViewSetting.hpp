#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// Gives the Camera on its object the player's field of view ("FieldOfView") when the scene is
/// made, in place of the scene's value; the weapon camera keeps its own, so guns do not stretch.
/// The guns read their view targets against it, so a held gun keeps the player's view.
class FieldOfViewSetting final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "FieldOfViewSetting";

    /// The player's field of view in degrees, read when the scene was made (65 before that).
    float chosen() const { return chosen_; }

protected:
    void awake() override;

private:
    float chosen_ = 65.0f;
};

}  // namespace sl
