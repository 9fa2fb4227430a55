/*
 * Works out which foes an agent sees and remembers, and which one it should fight. `look`
 * refreshes a list of sightings: it filters the foes by distance and cone, spends a limited number
 * of rays on the candidates, then drops stale entries. `hint` writes to the same list without
 * sight, and `chooseTarget`, `memoryOf` and `visibleCount` read it. The pointers handed out point
 * into that list, so use them before the next `look`, `hint` or `forget`, which may move or remove
 * entries. Hearing keeps no state here: `listen` reads the shared noise board.
 */
#include "platform/ai/AgentSenses.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.hpp"

namespace sl {

bool AgentSenses::clearLine(const GameObject& self, const Vec3& from, const Vec3& to, const GameObject* target,
                            const PhysicsWorld* world) {
    if (!world) return true;
    const Vec3 along = to - from;
    const float length = glm::length(along);
    // Points this close give no usable direction for a ray, so the line counts as clear.
    if (length < 1e-4f) return true;
    // The nearest blocker that is not a prop of the agent's own settles it.
    RayHit nearest;
    const auto own = [&self](const GameObject& struck) { return partOf(&struck, &self); };
    if (!world->raycastFirst(from, along, length, nearest, kSightBlockers, own)) return true;
    return partOf(nearest.gameObject.get(), target);
}

// Returns the entry for `foe`, adding an unseen one if there is none. The reference holds until
// the next entry is added, as the vector may then reallocate.
Sighting& AgentSenses::remember(const Fighter& foe) {
    const ObjectRef ref = foe.object->ref();
    // The foes come in the roster's order at every look, so the search starts after the last one
    // found: a look over many foes stays linear rather than quadratic.
    const std::size_t count = sightings_.size();
    for (std::size_t i = 0, at = nextSearch_; i < count; ++i, ++at) {
        // Erased entries can leave the start past the end; wrapping to 0 still visits each entry
        // once.
        if (at >= count) at = 0;
        if (sightings_[at].target == ref) {
            nextSearch_ = at + 1;
            return sightings_[at];
        }
    }
    Sighting fresh;
    fresh.target = ref;
    fresh.isPlayer = foe.isPlayer;
    return sightings_.emplace_back(fresh);
}

void AgentSenses::look(const GameObject& self, const Vec3& eye, const Vec3& forward, const std::vector<Fighter>& foes,
                       double now, const PhysicsWorld* world) {
    raysLastLook_ = 0;
    // Who could be seen: in range and in the cone (or close enough to be felt).
    const float cosHalfCone = std::cos(glm::radians(def.viewAngle * 0.5f));
    std::vector<Candidate>& candidates = candidates_;
    candidates.clear();
    ++looks_;
    for (const Fighter& foe : foes) {
        Sighting& s = remember(foe);
        s.listedAtLook = looks_;
        const Vec3 body = foe.object->position() + kUp * def.bodyHeight;
        const Vec3 toBody = body - eye;
        const float distance = glm::length(toBody);
        // A `viewAngle` of 120 gives a half cone of 60 degrees, so a dot product of 0.5 or more
        // passes. The distance check avoids a division by zero.
        const bool inCone = distance > 1e-4f && glm::dot(toBody / distance, forward) >= cosHalfCone;
        // Being close replaces the cone test but not the ray: a wall still hides the foe.
        if (distance <= def.closeSense || (distance <= def.viewDistance && inCone))
            candidates.push_back({&foe, distance});
        else
            s.visible = false;
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });

    // The nearest get a ray each; beyond the budget the far ones take one ray in turn and keep what
    // they last showed meanwhile.
    const std::size_t rays = static_cast<std::size_t>(std::max(1, def.raysPerLook));
    const std::size_t cast = std::min(rays, candidates.size());
    // With 4 rays and 7 candidates, slots 0 to 2 keep the nearest three, and slot 3 gets one of
    // indices 3 to 6 by `turn_` modulo 4.
    if (candidates.size() > rays) {
        const std::size_t far = candidates.size() - (rays - 1);
        std::swap(candidates[rays - 1], candidates[rays - 1 + turn_++ % far]);
    }
    for (std::size_t i = 0; i < cast; ++i) {
        const Fighter& foe = *candidates[i].foe;
        Sighting& s = remember(foe);
        const Vec3 body = foe.object->position() + kUp * def.bodyHeight;
        ++raysLastLook_;
        const bool seen = clearLine(self, eye, body, foe.object, world);
        // Compared before `visible` is overwritten, so a foe that stays in sight keeps its first
        // time.
        if (seen && !s.visible) s.firstSeenTime = now;
        s.visible = seen;
        if (seen) {
            s.known = true;
            s.lastSeen = foe.object->position();
            s.lastSeenTime = now;
        }
    }

    // Forget the dead, the gone and the long unseen.
    std::erase_if(sightings_, [&](const Sighting& s) {
        const GameObject* o = s.target.get();
        if (!o) return true;
        // A foe missing from this look's list still carries an older stamp and goes at once, even
        // if it was visible.
        return s.listedAtLook != looks_ || (!s.visible && now - s.lastSeenTime > def.memorySeconds);
    });
}

std::optional<Noise> AgentSenses::listen(const GameObject& self, const Vec3& ear, double since) const {
    std::optional<Noise> heard;
    const ObjectRef me = self.ref();
    for (const Noise& noise : NoiseBoard::since(since)) {
        if (noise.source == me) continue;
        // A noise of radius 50 reaches an agent with a hearing radius of 30 only within 30. Later
        // matches overwrite earlier ones, and the board lists oldest first, so the latest wins.
        if (glm::distance(noise.position, ear) <= std::min(noise.radius, def.hearingRadius)) heard = noise;
    }
    return heard;
}

const Sighting* AgentSenses::chooseTarget(const GameObject* lastAttacker, const Vec3& from) const {
    if (lastAttacker)
        if (const Sighting* s = memoryOf(*lastAttacker)) return s;
    const Sighting* nearest = nullptr;
    float nearestDistance = 0.0f;
    const Sighting* latest = nullptr;
    for (const Sighting& s : sightings_) {
        const GameObject* o = s.target.get();
        if (!o) continue;
        if (s.visible) {
            const float d = glm::distance(o->position(), from);
            if (!nearest || d < nearestDistance) {
                nearest = &s;
                nearestDistance = d;
            }
        }
        if (s.known && (!latest || s.lastSeenTime > latest->lastSeenTime)) latest = &s;
    }
    return nearest ? nearest : latest;
}

void AgentSenses::hint(const Fighter& foe, const Vec3& where, double now) {
    Sighting& s = remember(foe);
    // Real sight is better than a guess, so a visible foe keeps its seen position.
    if (s.visible) return;
    s.known = true;
    s.lastSeen = where;
    s.lastSeenTime = now;
}

const Sighting* AgentSenses::memoryOf(const GameObject& target) const {
    const ObjectRef ref = target.ref();
    for (const Sighting& s : sightings_)
        if (s.target == ref && s.known) return &s;
    return nullptr;
}

int AgentSenses::visibleCount() const {
    return static_cast<int>(std::count_if(sightings_.begin(), sightings_.end(),
                                          [](const Sighting& s) { return s.visible && s.target.get(); }));
}

}  // namespace sl
