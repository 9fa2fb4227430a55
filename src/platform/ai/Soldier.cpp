/*
 * Runs a soldier's mind as a state machine on two rhythms. `decide` refreshes what the soldier
 * knows, strikes if a foe is in reach, and otherwise lets `choose` pick a state and runs that
 * state's step. `frame` turns the body, updates the aim and sets the animator from what the last
 * decision left in `target_`, `targetVisible_`, `state_` and `crouch_`. State changes go through
 * `enter`, which clears the timers and flags of the state before and gives up cover or a flank
 * route that the new state does not keep.
 */
#include "platform/ai/Soldier.hpp"

#include <algorithm>

#include "platform/ai/AgentDifficulty.hpp"
#include "platform/ai/AgentGrenade.hpp"
#include "platform/ai/AgentGun.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentMelee.hpp"
#include "platform/ai/MindAnimation.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace sl {
namespace {

// Damage in the last this many seconds puts a soldier under fire.
constexpr double kUnderFireSeconds = 1.5;
// A target out of sight this long is weighed for a grenade, once per hiding.
constexpr double kGrenadeHideSeconds = 1.0;
// The throw pose lasts this long.
constexpr float kThrowPoseSeconds = 0.8f;
// Passed to the throw calculation, so the grenade's arc meets its mark only if the physics pulls
// it down equally hard.
constexpr float kGravity = 9.81f;
// Stuck this many times in a row, it warps onto the mesh.
constexpr int kStuckBeforeWarp = 3;

}  // namespace

void Soldier::describe(ClassBuilder<Soldier>& c) {
    describeBody(c);
    c.field("gun", &Soldier::gun);
    c.field("melee", &Soldier::melee);
    c.field("grenade", &Soldier::grenade);
    c.field("hand", &Soldier::hand);
    c.field("patrolPoints", &Soldier::patrolPoints);
    c.field("patrolRadius", &Soldier::patrolRadius);
    c.field("patrolPause", &Soldier::patrolPause);
    c.field("hunt", &Soldier::hunt);
    c.field("walkSpeed", &Soldier::walkSpeed);
    c.field("runSpeed", &Soldier::runSpeed);
    c.field("crouchEyeHeight", &Soldier::crouchEyeHeight);
    c.field("engageDistance", &Soldier::engageDistance);
    c.field("retreatHealth", &Soldier::retreatHealth);
    c.field("grenadeMinRange", &Soldier::grenadeMinRange);
    c.field("grenadeMaxRange", &Soldier::grenadeMaxRange);
    c.field("exposedSeconds", &Soldier::exposedSeconds);
    c.field("coverSeconds", &Soldier::coverSeconds);
    c.field("peekSeconds", &Soldier::peekSeconds);
    c.field("searchRadius", &Soldier::searchRadius);
    c.field("searchSeconds", &Soldier::searchSeconds);
    c.field("investigateSeconds", &Soldier::investigateSeconds);
    c.field("friendsRadius", &Soldier::friendsRadius);
    c.runtime("state", &Soldier::state_);
    c.runtime("replans", &Soldier::replans_);
}

// Looks for a gun and a melee weapon among the children only where none was assigned. The unscaled
// damages must be read before `setDifficulty`, because `applyDifficulty` multiplies them.
void Soldier::awake() {
    WalkingMind::awake();
    GameObject& self = gameObject();
    if (!gun) gun = self.getComponentInChildren<AgentGun>();
    if (!melee) melee = self.getComponentInChildren<AgentMelee>();
    if (gun) baseGunDamage_ = gun->damage;
    if (melee) baseMeleeDamage_ = melee->damage;
    setDifficulty(difficulty_);
    state_ = calmState();
}

// Scales from the stored base damage rather than the current one, so repeated changes do not pile
// up: a base of 20 gives 10 at a scale of 0.5, then 30 at 1.5, not 15.
void Soldier::applyDifficulty(const AgentDifficulty& d) {
    aim_.setDifficulty(d);
    if (AgentGun* g = gun.get()) g->damage = baseGunDamage_ * d.damageScale;
    if (AgentMelee* m = melee.get()) m->damage = baseMeleeDamage_ * d.damageScale;
}

// Gives back what the soldier holds outside itself. A cover spot left reserved would stay closed
// to other agents, and a trigger left on would not be released by the mind.
void Soldier::letGo() {
    dropFlankRoute();
    cover_.release();
    aim_.release();
    if (AgentGun* g = gun.get()) g->trigger(false);
}

void Soldier::frame(float dt) {
    // In cover or peeking it keeps facing the threat even while that is hidden. Otherwise it faces
    // the way it walks, and below 0.3 m/s it keeps its heading, so tiny drifts do not spin it.
    if (aim_.hasTarget() && (targetVisible_ || state_ == SoldierState::Cover || state_ == SoldierState::Peek))
        turnTowards(aim_.point() - gameObject().position(), dt);
    else if (const Vec3 v = legs_.velocity(); glm::length(Vec3(v.x, 0.0f, v.z)) > 0.3f)
        turnTowards(v, dt);
    // Updated before `pose`, which reads whether the aim is firing this frame.
    aim_.update(gun.get(), now_, dt, engine().random());
    pose();
}

// ---- decisions ----

void Soldier::decide() {
    perceive();
    // A strike uses up the decision: the state neither changes nor takes its step.
    if (tryMelee()) return;
    // Comes before the switch, so a newly entered state takes its first step in this same
    // decision.
    choose();
    switch (state_) {
        case SoldierState::Hold: hold(); break;
        case SoldierState::Patrol: patrol(); break;
        case SoldierState::Investigate: investigate(); break;
        case SoldierState::Evade: evade(); break;
        case SoldierState::TakeCover: takeCover(); break;
        case SoldierState::Cover: inCover(); break;
        case SoldierState::Peek: peek(); break;
        case SoldierState::Advance: advance(); break;
        case SoldierState::Flank: flank(); break;
        case SoldierState::Retreat: retreat(); break;
        case SoldierState::Search: search(); break;
    }
}

void Soldier::perceive() {
    GameObject& self = gameObject();
    lookAround(crouch_ ? crouchEyeHeight : eyeHeight);

    // Being shot shows where from, seen or not; damage with no known attacker is the player's.
    GameObject* attacker = nullptr;
    // A negative hurt time is treated as never hurt, which keeps the player from being blamed for
    // nothing.
    if (health_ && health_->lastHurtTime() >= 0.0) {
        attacker = health_->lastAttacker().get();
        if (!attacker) attacker = AgentRoster::player(engine());
        // The attacker's place is hinted only while the hit is fresh. After 1.5 seconds the
        // attacker is still preferred as the target, but just for as long as the senses remember
        // it. An attacker that is not in `foes_` gets no hint.
        if (attacker && now_ - health_->lastHurtTime() < kUnderFireSeconds) {
            for (const Fighter& foe : foes_)
                if (foe.object == attacker) senses_.hint(foe, attacker->position(), now_);
        }
    }
    const Sighting* chosen = senses_.chooseTarget(attacker, self.position());
    const bool wasVisible = targetVisible_;
    target_ = chosen ? chosen->target : ObjectRef{};
    targetVisible_ = chosen && chosen->visible;
    // Seeing the target again, or having none, ends the hiding, so the next one gets its own
    // grenade roll.
    if (targetVisible_ || !chosen) grenadeRolled_ = false;
    if (wasVisible && !targetVisible_) exposedSince_ = -1.0;

    if (chosen && chosen->target) {
        const GameObject* t = chosen->target.get();
        // A hidden target is aimed at where it was last seen, not where it really is.
        const Vec3 body = (targetVisible_ ? t->position() : chosen->lastSeen) + kUp * senses_.def.bodyHeight;
        aim_.track(chosen->target, body, targetVisible_, chosen->firstSeenTime);
    } else {
        aim_.release();
    }
}

// Picks the state by priority: getting unstuck, retreat, cover, a visible foe, a hidden foe, a
// noise, and last the calm state. Each case that applies returns, so the order of the checks is
// the order of importance.
void Soldier::choose() {
    if (legs_.stuck())
        replan();
    else if (legs_.goal() && legs_.arrived())
        stuckInARow_ = 0;
    const Sighting* sighting = targetSighting();
    // With `retreatHealth` at 0.3 and a maximum of 100, this holds below 30. The check on the
    // maximum keeps an unset health from counting as hurt.
    const bool hurtBadly = health_ && health_->maxHealth > 0.0f && health_->health < retreatHealth * health_->maxHealth;
    const bool sheltered = state_ == SoldierState::TakeCover || state_ == SoldierState::Cover ||
                           state_ == SoldierState::Peek || state_ == SoldierState::Retreat;
    // Nearly dead: away from the threat, unless already hidden.
    if (sighting && hurtBadly && state_ != SoldierState::Retreat && !(sheltered && cover_.held())) {
        enter(SoldierState::Retreat);
        return;
    }
    // `Evade` is left out because `replan` enters it when a covered soldier gets stuck; going
    // straight back to cover would undo that.
    if (sighting && underPressure() && !sheltered && state_ != SoldierState::Evade) {
        enter(SoldierState::TakeCover);
        return;
    }
    if (targetVisible_) {
        const bool calm = state_ == SoldierState::Hold || state_ == SoldierState::Patrol ||
                          state_ == SoldierState::Investigate || state_ == SoldierState::Search ||
                          state_ == SoldierState::Flank;
        // States already in the fight carry on; only the calm and searching ones, and a flank that
        // found its target, switch.
        if (calm) enter(SoldierState::Advance);
        return;
    }
    if (sighting) {
        if (tryGrenade()) return;
        const bool engaged = state_ == SoldierState::Advance || state_ == SoldierState::Hold ||
                             state_ == SoldierState::Patrol || state_ == SoldierState::Investigate;
        // A target that hid: go round it, or where it was.
        focus_ = sighting->lastSeen;
        // `Flank` and `Search` are not in `engaged`, so the choice is drawn once and not again at
        // each decision.
        if (engaged) enter(engine().random().value() < 0.5f ? SoldierState::Flank : SoldierState::Search);
        return;
    }
    if (state_ == SoldierState::Hold || state_ == SoldierState::Patrol || state_ == SoldierState::Search) {
        // Looks back two intervals, 0.16 seconds at an interval of 0.08, so a decision that comes
        // a little late still catches the noise. `Investigate` does not listen, so the same noise
        // is not taken up twice.
        const double since = now_ - clock_.interval() * 2.0;
        if (auto noise = senses_.listen(gameObject(), gameObject().position() + kUp * eyeHeight, since)) {
            focus_ = noise->position;
            enter(SoldierState::Investigate);
            return;
        }
    }
    // Nothing left to fight from cover: back to the post.
    if (state_ == SoldierState::Cover || state_ == SoldierState::Peek || state_ == SoldierState::Advance ||
        state_ == SoldierState::Flank || state_ == SoldierState::Retreat || state_ == SoldierState::Evade ||
        state_ == SoldierState::TakeCover)
        enter(calmState());
}

// Starts `state` afresh, even when it is the current one. The legs are not halted here, so a walk
// under way goes on until something gives a new goal or stops it.
void Soldier::enter(SoldierState state) {
    dropFlankRoute();
    // These three states share one reserved spot, so moving among them must not free it for
    // another agent.
    if (state != SoldierState::Cover && state != SoldierState::Peek && state != SoldierState::TakeCover)
        cover_.release();
    state_ = state;
    stateSince_ = now_;
    waitUntil_ = 0.0;
    crouch_ = false;
    reachedFocus_ = false;
    peekPoint_.reset();
    exposedSince_ = -1.0;
    aim_.allowFire(true);
}

void Soldier::dropFlankRoute() {
    // An empty handle makes a second call harmless. Without a surface there is nothing to tell,
    // and just the handle is cleared.
    if (!flankRoute_.id) return;
    if (NavSurface* surface = legs_.surface()) surface->forget(flankRoute_);
    flankRoute_ = {};
}

void Soldier::replan() {
    ++replans_;
    // The third time stuck without an arrival in between warps the soldier at its own position and
    // starts the count again.
    if (++stuckInARow_ >= kStuckBeforeWarp) {
        legs_.warp(gameObject().position());
        stuckInARow_ = 0;
    }
    // The goal it could not reach is given up: a state takes a new one on its next step (a patrol
    // the next point).
    legs_.halt();
    // With the spot freed, `TakeCover` and `Retreat` stay as they are but no longer hold a place
    // they could not reach.
    if (state_ == SoldierState::Cover || state_ == SoldierState::TakeCover || state_ == SoldierState::Retreat)
        cover_.release();
    waitUntil_ = 0.0;
    if (state_ == SoldierState::Cover || state_ == SoldierState::Peek) enter(SoldierState::Evade);
}

// Null when the target is gone or the senses no longer know it, so callers must check.
const Sighting* Soldier::targetSighting() const {
    const GameObject* t = target_.get();
    return t ? senses_.memoryOf(*t) : nullptr;
}

Vec3 Soldier::threatPosition() const {
    const Sighting* s = targetSighting();
    // With no known threat, a point straight ahead at engaging distance stands in, so callers get
    // a position to work with in any case.
    if (!s) return gameObject().position() + gameObject().forward() * engageDistance;
    return targetVisible_ ? s->target->position() : s->lastSeen;
}

bool Soldier::underPressure() const {
    const bool underFire = health_ && health_->recentDamage(kUnderFireSeconds) > 0.0f;
    const bool reloading = gun && gun->reloading();
    return underFire || reloading || outnumbered();
}

bool Soldier::outnumbered() const {
    const int foesSeen = senses_.visibleCount();
    // A single foe cannot outnumber a soldier who counts itself, so the roster is left alone.
    if (foesSeen < 2) return false;
    const std::vector<Fighter>& friends = AgentRoster::agentsOf(side_, engine());
    const Vec3 here = gameObject().position();
    const auto near = std::count_if(friends.begin(), friends.end(), [&](const Fighter& f) {
        return glm::distance(f.object->position(), here) <= friendsRadius;
    });
    // Itself among the friends near.
    return foesSeen > static_cast<int>(near);
}

SoldierState Soldier::calmState() const {
    return hunt || patrolRadius > 0.0f || !patrolPoints.empty() ? SoldierState::Patrol : SoldierState::Hold;
}

bool Soldier::timeIn(float seconds) const {
    return now_ - stateSince_ >= seconds;
}

// True when it struck, which ends the decision. It uses the target `perceive` has just set, so it
// has to run after it.
bool Soldier::tryMelee() {
    AgentMelee* m = melee.get();
    GameObject* t = target_.get();
    if (!m || !t || !targetVisible_) return false;
    if (glm::distance(t->position(), gameObject().position()) > m->range) return false;
    legs_.halt();
    m->strike(*t);
    return true;
}

bool Soldier::tryGrenade() {
    const Sighting* s = targetSighting();
    if (!grenade || grenadeRolled_ || !s || targetVisible_) return false;
    // The range and cooldown checks come before the roll is marked as used, so a soldier still
    // waiting on its cooldown keeps its one chance for this hiding.
    if (now_ - s->lastSeenTime < kGrenadeHideSeconds) return false;
    const float distance = glm::distance(s->lastSeen, gameObject().position());
    if (distance < grenadeMinRange || distance > grenadeMaxRange) return false;
    if (now_ - lastThrow_ < table().grenadeCooldown) return false;
    // Weighed once per hiding, so the chance is the difficulty's and not the decision rate's.
    grenadeRolled_ = true;
    // At a `grenadeUse` of 0.3, a draw below 0.3 throws. Rolled about twelve times a second
    // instead, that chance would become near certain.
    if (engine().random().value() >= table().grenadeUse) return false;
    throwGrenade(s->lastSeen);
    return true;
}

void Soldier::throwGrenade(const Vec3& at) {
    lastThrow_ = now_;
    throwingUntil_ = now_ + kThrowPoseSeconds;
    GameObject& self = gameObject();
    const GameObject* from = hand.get();
    // Without a hand object the grenade starts at eye height and a little in front, clear of the
    // soldier's own middle.
    const Vec3 release = from ? from->position() : self.position() + kUp * eyeHeight + self.forward() * 0.4f;
    GameObject& thrown =
        engine().instantiate(*grenade, {.position = release, .rotation = self.rotation()}, [&](GameObject& copy) {
            // Names the soldier as the thrower on the new copy, not on the shared `grenade` it is
            // made from.
            if (auto* g = copy.getComponent<AgentGrenade>()) g->thrower = self.ref();
        });
    // Worked out from the same `release` point the copy was placed at, so the arc begins where the
    // grenade really is.
    if (auto* body = thrown.getComponent<Rigidbody>())
        body->setVelocity(AgentGrenade::throwVelocity(release, at, kGravity));
}

// ---- every frame ----

void Soldier::pose() {
    Animator* a = animator.get();
    if (!a) return;
    const Vec3 v = legs_.velocity();
    // Vertical speed is left out, so falling or climbing does not look like running.
    a->setFloat(mindpose::kSpeed, glm::length(Vec3(v.x, 0.0f, v.z)));
    a->setBool(mindpose::kCrouch, crouch_);
    // The aim keeps tracking a hidden target, but the pose is raised only while the target is
    // seen.
    a->setBool(mindpose::kAim, aim_.hasTarget() && targetVisible_);
    a->setBool(mindpose::kFire, aim_.firing());
    a->setBool(mindpose::kReload, gun && gun->reloading());
    a->setBool(mindpose::kThrow, now_ < throwingUntil_);
    a->setBool(mindpose::kHit, showsHit());
}

}  // namespace sl
