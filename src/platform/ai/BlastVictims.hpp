#pragma once

#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/physics/BlastReach.hpp"

namespace sl {

/// One object a blast hurts, and how far from the centre the blast met it.
struct BlastVictim {
    ObjectRef object;
    float distance = 0.0f;
};

/// The objects that `catches` hurt, in their order: an agent's parts fold into the agent's own
/// body (the holder of its health), once, at the distance of its nearest part, so a blast hurts a
/// soldier once and no part's multiplier (a head's hundredfold) applies to it; anything else is
/// hurt itself.
std::vector<BlastVictim> blastVictims(const std::vector<BlastCatch>& catches);

}  // namespace sl
