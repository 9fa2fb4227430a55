#pragma once

#include <optional>

#include "modes/autoplay/AutoplayTuning.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace sl {

class Engine;

/// One enemy the bot fights, as it stands this frame.
struct Target {
    ObjectRef agent;
    Vec3 feet{0.0f};
    /// Where the crosshair goes: the head up close, the chest farther off or when only it shows.
    Vec3 aimPoint{0.0f};
    float distance = 0.0f;
    /// A clear line runs from the eye to the aim point through the level and its props.
    bool visible = false;
    /// It fights hand to hand (a zombie): keep it at a distance.
    bool melee = false;
};

/// Picks the enemy to fight among the living, active enemy agents: the one fought already while it
/// stays in sight, else the nearest in sight, else the nearest of all (to be walked to). Sight is
/// what the screen shows: a line the level does not stop, never a look through a wall.
class TargetPicker {
public:
    explicit TargetPicker(const AutoplayTuning& tuning) : tuning_(tuning) {}

    /// The target for a player whose body is `player`, looking from `eye`; nothing when no enemy lives.
    std::optional<Target> pick(Engine& engine, const GameObject& player, const Vec3& eye);

private:
    /// `agent` as a target seen from `eye`.
    Target sized(Engine& engine, GameObject& agent, const GameObject& player, const Vec3& eye) const;

    const AutoplayTuning& tuning_;
    ObjectRef current_;
};

}  // namespace sl
