#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Behaviour.hpp"

namespace sl {

template <class T>
class ClassBuilder;

/// Runs a rig's state machine (its `controller`) on its object and the descendants the state
/// clips name: the behaviours that drive the rig set bool and float parameters, the first
/// transition of the current state whose conditions all hold moves to the next state, and the
/// pose cross-fades between the two clips. Runs after every frame on game time, so parameters set
/// in a frame's update are seen that frame and a frozen game holds the pose. While a cross-fade is
/// under way no other transition is taken.
class Animator final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Animator";
    static void describe(ClassBuilder<Animator>& c);

    /// Sets the bool parameter `name`; nothing when the controller has no bool of that name.
    void setBool(std::string_view name, bool value);
    /// The bool parameter `name`, false when there is none.
    bool getBool(std::string_view name) const;
    /// Sets the float parameter `name` at once; nothing when the controller has no float of that name.
    void setFloat(std::string_view name, float value);
    /// Moves the float parameter `name` one `step` of seconds towards `value`, smoothed so that it
    /// gets there in about `dampTime` seconds without overshooting; a damping time of 0 sets it at once.
    void setFloat(std::string_view name, float value, float dampTime, float step);
    /// The float parameter `name`, 0 when there is none.
    float getFloat(std::string_view name) const;
    /// The name of the current state (the one faded to), empty without a controller.
    std::string currentState() const;
    /// True while the pose cross-fades from the previous state to the current one.
    bool isInTransition() const { return fadingFrom_ >= 0; }

protected:
    void awake() override;
    void lateUpdate() override;

private:
    struct Part {
        std::string child;  ///< as the clips' tracks name it; empty for the object itself
        ObjectRef object;
        LocalPose rest;  ///< where it stood when the animator woke: the pose where no clip moves it
    };

    int parameter(std::string_view name, AnimatorParameter::Kind kind) const;
    void takeTransition();
    void enter(std::size_t state, float fade);
    LocalPose statePose(std::size_t state, float elapsed, const Part& part) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;      ///< per parameter; bools as 0 or 1
    std::vector<float> velocities_;  ///< per parameter, of its damped approach
    std::vector<Part> parts_;
    std::size_t state_ = 0;
    float stateElapsed_ = 0.0f;
    int fadingFrom_ = -1;  ///< the state faded out of, or -1
    float fromElapsed_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    float fadeLength_ = 0.0f;
    std::string stateName_;  ///< for the inspector
};

}  // namespace sl
