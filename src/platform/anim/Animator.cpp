/*
 * Steps a state machine of clips and writes the resulting local poses to the objects its tracks
 * name. Waking copies the controller's initial parameter values, resolves the moved objects and
 * enters the entry state. The setters then only change numbers in values_; a late update tests
 * those for a transition, advances the clocks and poses the parts. The controller itself is only
 * read, so the progress of a run lives in the animator's own fields, which address parameters and
 * states by their index in the controller.
 */
#include "platform/anim/Animator.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {
namespace {

// A critically damped spring towards `target`: it eases in and out and never passes the target,
// however the step and the target change from call to call.
float smoothDamp(float current, float target, float& velocity, float dampTime, float step) {
    // dampTime must be above 0 because it divides here; setFloat deals with other values before
    // calling. From 0 at rest towards 1 with dampTime 0.2 and step 0.02, omega is 10, x is 0.2,
    // decay about 0.819 and pull -0.2, giving a velocity of about 1.64 and a result of about
    // 0.017.
    const float omega = 2.0f / dampTime;
    const float x = omega * step;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (velocity + omega * change) * step;
    velocity = (velocity - omega * pull) * decay;
    const float next = target + (change + pull) * decay;
    // True when the step reached or crossed the target, whichever side it came from; dropping the
    // velocity keeps the next call from being carried past it.
    if ((target > current) == (next > target)) {
        velocity = 0.0f;
        return target;
    }
    return next;
}

}  // namespace

void Animator::describe(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controller_);
    c.runtime("state", &Animator::stateName_);
    c.runtime("parameters", &Animator::values_);
}

void Animator::awake() {
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back(p.initial);
    // Both vectors run parallel to the controller's parameters, so one index from parameter()
    // serves for either.
    velocities_.assign(values_.size(), 0.0f);
    // The parts any state moves, each with the pose it had before the rig first moved it.
    for (const AnimatorState& state : controller_->states)
        for (const ClipTrack& track : state.clip->tracks) {
            // Several states usually move the same child; one entry per name keeps it from being
            // posed twice a frame.
            const bool known =
                std::any_of(parts_.begin(), parts_.end(), [&](const Part& part) { return part.child == track.child; });
            GameObject* object = track.child.empty() ? &gameObject() : gameObject().findChild(track.child);
            if (known || !object) continue;
            parts_.push_back({track.child, object->ref(), {object->localPosition(), object->localRotation()}});
        }
    // A fade of 0 leaves fadingFrom_ at -1, so the entry state starts at full weight.
    enter(controller_->entry, 0.0f);
}

void Animator::setBool(std::string_view name, bool value) {
    const int i = parameter(name, AnimatorParameter::Kind::Bool);
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name, AnimatorParameter::Kind::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::setFloat(std::string_view name, float value) {
    setFloat(name, value, 0.0f, 0.0f);
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float step) {
    const int i = parameter(name, AnimatorParameter::Kind::Float);
    if (i < 0) return;
    float& current = values_[static_cast<std::size_t>(i)];
    float& velocity = velocities_[static_cast<std::size_t>(i)];
    if (dampTime <= 0.0f) {
        current = value;
        velocity = 0.0f;
        return;
    }
    current = smoothDamp(current, value, velocity, dampTime, step);
}

float Animator::getFloat(std::string_view name) const {
    const int i = parameter(name, AnimatorParameter::Kind::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

std::string Animator::currentState() const {
    return controller_ ? controller_->states[state_].name : std::string();
}

void Animator::lateUpdate() {
    if (!controller_) return;
    // At most one transition is taken per update, before the clocks advance, so a state entered
    // here already gets this frame's time.
    if (!isInTransition()) takeTransition();
    const auto dt = static_cast<float>(time().deltaTime);
    stateElapsed_ += dt * controller_->states[state_].speed;
    float weight = 1.0f;
    if (isInTransition()) {
        fromElapsed_ += dt * controller_->states[static_cast<std::size_t>(fadingFrom_)].speed;
        fadeElapsed_ += dt;
        // With a fade of 0.2 seconds and 0.05 elapsed the weight is 0.25. The division is sound
        // because enter only starts a fade with a length above 0.
        weight = std::min(fadeElapsed_ / fadeLength_, 1.0f);
    }
    for (const Part& part : parts_) {
        GameObject* object = part.object.get();
        if (!object) continue;
        LocalPose pose = statePose(state_, stateElapsed_, part);
        if (isInTransition())
            pose = blendPoses(statePose(static_cast<std::size_t>(fadingFrom_), fromElapsed_, part), pose, weight);
        object->setLocalPosition(pose.position);
        object->setLocalRotation(pose.rotation);
    }
    // Cleared after the loop, so the last frame of a fade still blends, at weight 1, which is the
    // new state's pose alone.
    if (weight >= 1.0f) fadingFrom_ = -1;
}

int Animator::parameter(std::string_view name, AnimatorParameter::Kind kind) const {
    if (!controller_) return -1;
    const int i = controller_->parameterIndex(name);
    // A name of the other kind counts as not found, so setBool cannot overwrite a float.
    return i >= 0 && controller_->parameters[static_cast<std::size_t>(i)].kind == kind ? i : -1;
}

void Animator::takeTransition() {
    for (const AnimatorTransition& transition : controller_->transitions) {
        if (transition.from != state_) continue;
        const bool ready = std::all_of(transition.conditions.begin(), transition.conditions.end(),
                                       [&](const AnimatorCondition& c) { return c.holds(values_[c.parameter]); });
        if (ready) {
            enter(transition.to, transition.fade);
            return;
        }
    }
}

void Animator::enter(std::size_t state, float fade) {
    if (fade > 0.0f) {
        // The old state and its clock must be saved before they are overwritten below; this also
        // lets a state fade into a fresh run of itself.
        fadingFrom_ = static_cast<int>(state_);
        fromElapsed_ = stateElapsed_;
        fadeElapsed_ = 0.0f;
        fadeLength_ = fade;
    }
    state_ = state;
    stateElapsed_ = 0.0f;
    stateName_ = controller_->states[state].name;
}

// A part this state's clip has no track for goes back to its rest pose rather than keeping what
// the previous state left.
LocalPose Animator::statePose(std::size_t state, float elapsed, const Part& part) const {
    const AnimationClip& clip = *controller_->states[state].clip;
    const float at = clip.clipTime(elapsed);
    for (const ClipTrack& track : clip.tracks)
        if (track.child == part.child) return track.sample(at, part.rest);
    return part.rest;
}

}  // namespace sl
