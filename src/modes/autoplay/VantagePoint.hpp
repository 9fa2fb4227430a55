#pragma once

#include <optional>

#include "modes/autoplay/AutoplayTuning.hpp"
#include "modes/autoplay/TargetPicker.hpp"
#include "platform/core/Math.hpp"

namespace sl {

class Engine;
class NavSurface;

/// A place to see the target from, for when walking toward it leads nowhere it shows (it stands
/// on a roof no stair reaches, behind a wall the route ends at): once the target has stayed out of
/// sight for a while, a point of the walkable surface near the bot from which a clear line reaches
/// it, the nearest of a few tried. A person would look for a window too.
class VantagePoint {
public:
    explicit VantagePoint(const AutoplayTuning& tuning) : tuning_(tuning) {}

    /// Where to walk instead of toward `target` at game time `now`, or nothing (walk toward it).
    std::optional<Vec3> spot(Engine& engine, NavSurface* surface, const GameObject& player, const Target& target,
                             double now);
    void reset();

private:
    /// The nearest of the sampled points around `feet` that sees `target`, or nothing.
    std::optional<Vec3> search(Engine& engine, NavSurface& surface, const GameObject& player,
                               const Target& target) const;

    const AutoplayTuning& tuning_;
    ObjectRef target_;
    double unseenSince_ = 0.0;
    double nextSearch_ = 0.0;
    std::optional<Vec3> spot_;
};

}  // namespace sl
