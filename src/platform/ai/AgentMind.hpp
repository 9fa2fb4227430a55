#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// The behaviour that thinks for an agent (a soldier, a zombie). Its health calls it once when
/// the agent dies, after the death hooks, to stop it for good.
class AgentMind : public Behaviour {
public:
    /// Stops moving, aiming and deciding; the body is the ragdoll's from now on.
    virtual void stopForDeath() = 0;
};

}  // namespace sl
