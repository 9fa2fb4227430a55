#pragma once

#include <cstdint>
#include <vector>

#include "platform/ai/AgentSide.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace sl {

class AgentHealth;
class Engine;

/// The tag of the player's object: the player fights with the allies.
inline constexpr Tag kPlayerTag{"Player"};

/// `damage` as it reaches `target`: times `playerScale` when the target is the player (a match's
/// player has few hit points, so the agents' weapons are tuned down against it alone).
inline float damageTo(const GameObject& target, float damage, float playerScale) {
    return target.hasTag(kPlayerTag) ? damage * playerScale : damage;
}

/// One fighter on the roster: an agent, or the player.
struct Fighter {
    GameObject* object = nullptr;
    AgentSide side = AgentSide::Enemy;
    bool isPlayer = false;
};

/// The living fighters of the run by side, class-wide: minds join when they start and leave when
/// they stop or die; the player (the object tagged "Player", which has no agent health) counts on
/// the allies' side while it is active and not down (the hooks say when it is).
class AgentRoster {
public:
    /// Adds `agent` on `side` (again: moves it to that side).
    static void join(GameObject& agent, AgentSide side);
    /// Takes `agent` off; nothing when it is not on.
    static void leave(const GameObject& agent);
    /// Forgets everyone (a scene load, a test).
    static void clear();

    /// The fighters `side` fights that are alive now, the player among them for the enemies.
    static void foesOf(AgentSide side, Engine& engine, std::vector<Fighter>& out);
    /// The living agents of `side` (the player aside), gathered once a frame or after a change.
    static const std::vector<Fighter>& agentsOf(AgentSide side, Engine& engine);
    /// The player's object while it is active, else null; looked up by tag at most a few times a
    /// second while it is missing.
    static GameObject* player(Engine& engine);
    /// True when `object` is a living agent of the roster or the active player.
    static bool alive(const GameObject& object);

private:
    struct Member {
        ObjectRef object;
        AgentSide side;
    };
    struct Board {
        std::vector<Member> members;
        std::vector<Fighter> living[2];  ///< by side, as of `frame`
        std::uint64_t frame = 0;
        bool stale = true;
    };
    static Board& board();
};

}  // namespace sl
