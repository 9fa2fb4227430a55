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
    if (length < 1e-4f) return true;
    // The nearest blocker settles it, but for a prop of the agent's own: then every hit is read.
    RayHit nearest;
    if (!world->raycast(from, along, length, nearest, kSightBlockers)) return true;
    if (!partOf(nearest.gameObject.get(), &self)) return partOf(nearest.gameObject.get(), target);
    for (const RayHit& hit : world->raycastAll(from, along, length, kSightBlockers)) {
        const GameObject* struck = hit.gameObject.get();
        if (!struck || partOf(struck, &self)) continue;
        return partOf(struck, target);
    }
    return true;
}

Sighting& AgentSenses::remember(const Fighter& foe) {
    const ObjectRef ref = foe.object->ref();
    for (Sighting& s : sightings_)
        if (s.target == ref) return s;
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
    struct Candidate {
        const Fighter* foe;
        float distance;
    };
    std::vector<Candidate> candidates;
    for (const Fighter& foe : foes) {
        Sighting& s = remember(foe);
        const Vec3 body = foe.object->position() + kUp * def.bodyHeight;
        const Vec3 toBody = body - eye;
        const float distance = glm::length(toBody);
        const bool inCone = distance > 1e-4f && glm::dot(toBody / distance, forward) >= cosHalfCone;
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
    std::vector<const Candidate*> cast;
    if (candidates.size() <= rays) {
        for (const Candidate& c : candidates)
            cast.push_back(&c);
    } else {
        for (std::size_t i = 0; i + 1 < rays; ++i)
            cast.push_back(&candidates[i]);
        const std::size_t far = candidates.size() - (rays - 1);
        cast.push_back(&candidates[rays - 1 + turn_++ % far]);
    }
    for (const Candidate* c : cast) {
        const Fighter& foe = *c->foe;
        Sighting& s = remember(foe);
        const Vec3 body = foe.object->position() + kUp * def.bodyHeight;
        ++raysLastLook_;
        const bool seen = clearLine(self, eye, body, foe.object, world);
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
        const bool listed = std::any_of(foes.begin(), foes.end(), [&](const Fighter& f) { return f.object == o; });
        return !listed || (!s.visible && now - s.lastSeenTime > def.memorySeconds);
    });
}

std::optional<Noise> AgentSenses::listen(const GameObject& self, const Vec3& ear, double since) const {
    std::optional<Noise> heard;
    const ObjectRef me = self.ref();
    for (const Noise& noise : NoiseBoard::since(since)) {
        if (noise.source == me) continue;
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
