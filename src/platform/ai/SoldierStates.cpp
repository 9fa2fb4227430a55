// The soldier's states: one step each, run at every decision while the state holds.

#include <algorithm>

#include "platform/ai/AgentGun.hpp"
#include "platform/ai/Soldier.hpp"
#include "platform/ai/nav/CoverMap.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// How far a soldier steps aside in the open when it finds no cover.
constexpr float kEvadeRadius = 6.0f;
constexpr float kEvadeSeconds = 1.5f;
// How far beside high cover it steps out to shoot.
constexpr float kPeekStep = 1.0f;
// How far to the side of the target's line of fire a flank goes.
constexpr float kFlankOffset = 8.0f;
constexpr float kFlankSeconds = 10.0f;
// Cover is checked against the threat this often; a spot the threat now sees is left.
constexpr double kCoverCheckSeconds = 1.0;
// Out of sight this long, a target is looked for elsewhere than from the cover.
constexpr float kCoverWaitSeconds = 8.0f;
constexpr float kRetreatDistance = 25.0f;
constexpr float kSearchPause = 1.0f;
// The advance goal follows the target when it has moved this far.
constexpr float kAdvanceRefresh = 2.0f;
// A hunter's goal follows its prey when it has moved this far: a route asked at every decision
// would keep the planner busy for nothing.
constexpr float kHuntRefresh = 4.0f;

Vec3 flat(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void Soldier::walkTo(const Vec3& goal, float speed) {
    legs_.setSpeed(speed);
    if (legs_.goal() && glm::distance(*legs_.goal(), goal) < 0.3f) return;
    legs_.goTo(goal);
}

void Soldier::hold() {
    if (legs_.goal()) legs_.halt();
}

void Soldier::patrol() {
    if (!legs_.joined()) return;
    if (hunt) {
        huntNearestFoe();
        return;
    }
    if (legs_.goal()) {
        if (!legs_.arrived()) return;
        legs_.halt();
        waitUntil_ = now_ + patrolPause;
        return;
    }
    if (now_ < waitUntil_) return;
    std::optional<Vec3> next;
    if (!patrolPoints.empty()) {
        if (const GameObject* point = patrolPoints[patrolIndex_++ % patrolPoints.size()].get())
            next = point->position();
    } else {
        next = legs_.surface()->randomPointNear(post_, patrolRadius);
    }
    if (next) walkTo(*next, walkSpeed);
}

void Soldier::huntNearestFoe() {
    const Vec3 at = gameObject().position();
    const Fighter* prey = nullptr;
    for (const Fighter& foe : foes_)
        if (!prey || glm::distance(foe.object->position(), at) < glm::distance(prey->object->position(), at))
            prey = &foe;
    if (!prey) {
        hold();
        return;
    }
    const Vec3 goal = prey->object->position();
    if (legs_.goal() && glm::distance(*legs_.goal(), goal) < kHuntRefresh) return;
    walkTo(goal, (walkSpeed + runSpeed) * 0.5f);
}

void Soldier::investigate() {
    if (timeIn(investigateSeconds)) {
        enter(calmState());
        return;
    }
    walkTo(focus_, (walkSpeed + runSpeed) * 0.5f);
    if (legs_.goal() && legs_.arrived()) {
        enter(SoldierState::Search);
        reachedFocus_ = true;
    }
}

void Soldier::evade() {
    if (!legs_.joined()) return;
    if (!legs_.goal())
        if (auto point = legs_.surface()->randomPointNear(gameObject().position(), kEvadeRadius))
            walkTo(*point, runSpeed);
    if (legs_.arrived() || timeIn(kEvadeSeconds)) enter(SoldierState::TakeCover);
}

void Soldier::takeCover() {
    if (!legs_.joined()) return;
    if (!cover_.held()) {
        CoverWant want;
        want.from = gameObject().position();
        want.threat = threatPosition();
        auto spot = cover_.find(*legs_.surface(), legs_.id(), want, engine().service<PhysicsWorld>());
        if (!spot || !cover_.reserve(*legs_.surface(), legs_.id(), *spot)) {
            // No cover: at least no standing still in the open.
            enter(SoldierState::Evade);
            return;
        }
    }
    walkTo(cover_.held()->position, runSpeed);
    if (legs_.arrived()) {
        state_ = SoldierState::Cover;
        stateSince_ = now_;
        waitUntil_ = now_ + coverSeconds * engine().random().range(0.6f, 1.4f);
    }
}

void Soldier::inCover() {
    if (!cover_.held()) {
        enter(SoldierState::TakeCover);
        return;
    }
    crouch_ = true;
    aim_.allowFire(false);
    AgentGun* g = gun.get();
    if (g && g->rounds() * 2 < g->magazine) g->reload();
    // The threat moved round the cover: find another.
    if (static_cast<int>((now_ - stateSince_) / kCoverCheckSeconds) !=
        static_cast<int>((now_ - stateSince_ - clock_.interval()) / kCoverCheckSeconds)) {
        const Vec3 threatEye = threatPosition() + kUp * CoverMap::kThreatEyeHeight;
        const Vec3 body = cover_.held()->position + kUp * CoverMap::kHiddenHeight;
        if (!CoverPicker::blocks(threatEye, body, engine().service<PhysicsWorld>())) {
            cover_.release();
            enter(SoldierState::TakeCover);
            return;
        }
    }
    if (!targetVisible_ && timeIn(kCoverWaitSeconds)) {
        focus_ = threatPosition();
        enter(engine().random().value() < 0.5f ? SoldierState::Flank : SoldierState::Search);
        return;
    }
    if (now_ >= waitUntil_ && !(g && g->reloading())) {
        state_ = SoldierState::Peek;
        stateSince_ = now_;
        peekPoint_.reset();
    }
}

void Soldier::peek() {
    if (!cover_.held()) {
        enter(SoldierState::TakeCover);
        return;
    }
    const CoverSpot spot = *cover_.held();
    crouch_ = false;
    aim_.allowFire(true);
    if (!spot.low && !peekPoint_) {
        // Step out on the side that sees the threat.
        const Vec3 side{spot.normal.z, 0.0f, -spot.normal.x};
        const Vec3 threatBody = threatPosition() + kUp * senses_.def.bodyHeight;
        const PhysicsWorld* world = engine().service<PhysicsWorld>();
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 point = spot.position + side * (sign * kPeekStep);
            if (AgentSenses::clearLine(gameObject(), point + kUp * eyeHeight, threatBody, target_.get(), world)) {
                peekPoint_ = point;
                break;
            }
        }
        if (!peekPoint_) peekPoint_ = spot.position;
    }
    if (peekPoint_) walkTo(*peekPoint_, walkSpeed);
    if (timeIn(peekSeconds) || (gun && gun->reloading())) {
        walkTo(spot.position, walkSpeed);
        state_ = SoldierState::TakeCover;
        stateSince_ = now_;
    }
}

void Soldier::advance() {
    const Vec3 here = gameObject().position();
    const Vec3 threat = threatPosition();
    const Vec3 toThreat = flat(threat - here);
    const float distance = glm::length(toThreat);
    if (distance > engageDistance) {
        exposedSince_ = -1.0;
        const Vec3 goal = threat - toThreat / distance * (engageDistance * 0.8f);
        if (!legs_.goal() || glm::distance(*legs_.goal(), goal) > kAdvanceRefresh)
            walkTo(goal, targetVisible_ ? walkSpeed : runSpeed);
        return;
    }
    if (legs_.goal()) legs_.halt();
    // Standing in the open and trading fire: not for long.
    if (exposedSince_ < 0.0) exposedSince_ = now_;
    if (now_ - exposedSince_ >= exposedSeconds) {
        exposedSince_ = -1.0;
        enter(SoldierState::TakeCover);
    }
}

void Soldier::flank() {
    if (!legs_.joined()) return;
    if (!legs_.goal() && !startFlank()) return;
    if (legs_.arrived() || timeIn(kFlankSeconds)) enter(SoldierState::Search);
}

bool Soldier::startFlank() {
    NavSurface& surface = *legs_.surface();
    if (!flankRoute_.id) {
        const Vec3 here = gameObject().position();
        Vec3 along = flat(focus_ - here);
        const float length = glm::length(along);
        along = length > 1e-3f ? along / length : gameObject().forward();
        const float sign = engine().random().value() < 0.5f ? -1.0f : 1.0f;
        const Vec3 side = Vec3(along.z, 0.0f, -along.x) * sign;
        const Vec3 point = focus_ + side * kFlankOffset - along * 2.0f;
        // The way round is asked of the planner, which spreads many such asks over frames.
        if (auto onMesh = surface.nearestPoint(point, {4.0f, 4.0f, 4.0f}))
            flankRoute_ = surface.requestPath(here, *onMesh);
        if (!flankRoute_.id) enter(SoldierState::Search);
        return false;
    }
    std::vector<Vec3> corners;
    const PathState route = surface.pathResult(flankRoute_, corners);
    if (route == PathState::Pending) return false;
    surface.forget(flankRoute_);
    flankRoute_ = {};
    // A flank whose way round is cut off is no flank: it searches instead.
    if (route != PathState::Found || corners.empty()) {
        enter(SoldierState::Search);
        return false;
    }
    walkTo(corners.back(), runSpeed);
    return true;
}

void Soldier::retreat() {
    if (!legs_.joined()) return;
    if (!cover_.held()) {
        CoverWant want;
        want.from = gameObject().position();
        want.threat = threatPosition();
        want.away = true;
        want.maxDistance = kRetreatDistance;
        const auto spot = cover_.find(*legs_.surface(), legs_.id(), want, engine().service<PhysicsWorld>());
        if (!(spot && cover_.reserve(*legs_.surface(), legs_.id(), *spot)) && !legs_.goal()) {
            // Nowhere to hide: away from the threat.
            const Vec3 away = flat(gameObject().position() - want.threat);
            const float length = glm::length(away);
            const Vec3 point =
                gameObject().position() + (length > 1e-3f ? away / length : -gameObject().forward()) * 8.0f;
            if (auto onMesh = legs_.surface()->nearestPoint(point, {4.0f, 4.0f, 4.0f})) walkTo(*onMesh, runSpeed);
            return;
        }
    }
    if (cover_.held()) {
        walkTo(cover_.held()->position, runSpeed);
        if (legs_.arrived()) {
            state_ = SoldierState::Cover;
            stateSince_ = now_;
            waitUntil_ = now_ + coverSeconds * 2.0f;
        }
    } else if (legs_.arrived()) {
        enter(SoldierState::Evade);
    }
}

void Soldier::search() {
    if (!legs_.joined()) return;
    if (timeIn(searchSeconds)) {
        senses_.forget();
        target_ = {};
        aim_.release();
        enter(calmState());
        return;
    }
    if (!reachedFocus_) {
        walkTo(focus_, runSpeed);
        if (legs_.arrived()) {
            reachedFocus_ = true;
            legs_.halt();
            waitUntil_ = now_ + kSearchPause;
        }
        return;
    }
    if (legs_.goal() && !legs_.arrived()) return;
    if (legs_.goal()) {
        legs_.halt();
        waitUntil_ = now_ + kSearchPause;
        return;
    }
    if (now_ < waitUntil_) return;
    if (auto point = legs_.surface()->randomPointNear(focus_, searchRadius)) walkTo(*point, walkSpeed);
}

}  // namespace sl
