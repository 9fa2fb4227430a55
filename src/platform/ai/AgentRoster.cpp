/*
 * Keeps one process-wide list of agents by side and answers who is alive and who can be fought.
 * Joining and leaving edit the member list; agentsOf derives the living from it, and foesOf copies
 * the opposing list and adds the player for the Enemy side. The player is found by tag in the
 * active scene and cached.
 */
#include "platform/ai/AgentRoster.hpp"

#include <algorithm>

#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentHooks.hpp"
#include "platform/core/Engine.hpp"

namespace sl {
namespace {

// A missing player is looked for again after this much game time, so the scan stays cheap.
constexpr double kPlayerLookupInterval = 0.5;

struct PlayerCache {
    ObjectRef player;
    // Far enough in the past that the first lookup runs at once: 0 + 1e9 is well over 0.5.
    double lastLookup = -1e9;
};
PlayerCache& playerCache() {
    static PlayerCache cache;
    return cache;
}

GameObject* findTagged(const std::vector<GameObject*>& objects, Tag tag) {
    for (GameObject* o : objects) {
        if (o->hasTag(tag)) return o;
        if (GameObject* found = findTagged(o->children(), tag)) return found;
    }
    return nullptr;
}

bool agentAlive(const GameObject& agent) {
    if (!agent.activeInHierarchy() || agent.destroying()) return false;
    const AgentHealth* health = agent.getComponent<AgentHealth>();
    return !health || health->alive();
}

}  // namespace

AgentRoster::Board& AgentRoster::board() {
    static Board roster;
    return roster;
}

void AgentRoster::join(GameObject& agent, AgentSide side) {
    // Leaving first means an agent that joins twice is listed once, under its latest side.
    leave(agent);
    board().members.push_back({agent.ref(), side});
}

void AgentRoster::leave(const GameObject& agent) {
    Board& b = board();
    const ObjectRef ref = agent.ref();
    // Members whose reference has become empty are swept out along with the leaver.
    std::erase_if(b.members, [&](const Member& m) { return m.object == ref || !m.object; });
    b.stale = true;
}

void AgentRoster::clear() {
    board() = {};
    playerCache() = {};
}

GameObject* AgentRoster::player(Engine& engine) {
    PlayerCache& cache = playerCache();
    GameObject* found = cache.player.get();
    if (!found && engine.time().gameTime - cache.lastLookup >= kPlayerLookupInterval) {
        cache.lastLookup = engine.time().gameTime;
        found = findTagged(engine.activeScene().roots, kPlayerTag);
        cache.player = ObjectRef(found);
    }
    // An inactive player stays cached but is reported as null, so its return needs no new scan.
    return found && found->activeInHierarchy() ? found : nullptr;
}

const std::vector<Fighter>& AgentRoster::agentsOf(AgentSide side, Engine& engine) {
    Board& b = board();
    const std::uint64_t frame = engine.time().frameCount;
    // Rebuilt at most once a frame unless membership changes, so an agent that dies after the
    // rebuild stays listed until the next one.
    if (b.stale || b.frame != frame) {
        for (auto& list : b.living)
            list.clear();
        for (const Member& m : b.members) {
            GameObject* o = m.object.get();
            if (o && agentAlive(*o)) b.living[static_cast<int>(m.side)].push_back({o, m.side, false});
        }
        b.frame = frame;
        b.stale = false;
    }
    return b.living[static_cast<int>(side)];
}

void AgentRoster::foesOf(AgentSide side, Engine& engine, std::vector<Fighter>& out) {
    out = agentsOf(opposing(side), engine);
    if (side == AgentSide::Enemy)
        if (GameObject* p = player(engine); p && !AgentHooks::current().playerDown(*p))
            out.push_back({p, AgentSide::Ally, true});
}

bool AgentRoster::alive(const GameObject& object) {
    if (object.hasTag(kPlayerTag)) return object.activeInHierarchy() && !AgentHooks::current().playerDown(object);
    const ObjectRef ref = object.ref();
    for (const Member& m : board().members)
        if (m.object == ref) return agentAlive(object);
    // An agent that never joined, or has left, counts as not alive.
    return false;
}

}  // namespace sl
