#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace sl {

/// A sound an agent may hear: a shot, a blast, a strike.
struct Noise {
    Vec3 position{0.0f};
    float radius = 0.0f;  ///< heard within this distance (before the listener's own hearing)
    double time = 0.0;    ///< game time it was made
    ObjectRef source{};   ///< who made it (a shooter, a thrower), or empty
};

/// The recent noises of the run, class-wide, kept for a few seconds of game time: shooters and
/// blasts report, agents' ears read. Cheap to report from any behaviour.
class NoiseBoard {
public:
    /// Records a noise made now (game time `now`).
    static void report(const Noise& noise);
    /// The noises made after game time `since`, oldest first.
    static std::vector<Noise> since(double since);
    /// Forgets every noise (a scene load, a test).
    static void clear();
};

}  // namespace sl
