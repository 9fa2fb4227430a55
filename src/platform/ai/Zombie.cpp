/*
 * Turns what a zombie senses into movement, strikes, poses and sound. decide() settles on one
 * course per call, in order of priority: strike a visible target within reach, chase a known
 * target, go towards a noise, or wander. The choice is left in state_, target_ and goal_, while
 * chase() and wander() hand speed and destination to legs_. frame() then reads target_ and the
 * velocity of legs_ to turn the body and feed the animator, and times the groans.
 */
#include "platform/ai/Zombie.hpp"

#include "platform/ai/AgentDifficulty.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentMelee.hpp"
#include "platform/ai/MindAnimation.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"

namespace sl {
namespace {

// The "attack" pose shows this long after a strike starts.
constexpr double kAttackPoseSeconds = 0.6;
// The chase goal follows the target once it has moved this far.
constexpr float kChaseRefresh = 1.0f;

}  // namespace

void Zombie::describe(ClassBuilder<Zombie>& c) {
    describeBody(c);
    c.field("melee", &Zombie::melee);
    c.field("groans", &Zombie::groans);
    c.field("minGroanSeconds", &Zombie::minGroanSeconds);
    c.field("maxGroanSeconds", &Zombie::maxGroanSeconds);
    c.field("wanderSpeed", &Zombie::wanderSpeed);
    c.field("shambleSpeed", &Zombie::shambleSpeed);
    c.field("rushSpeed", &Zombie::rushSpeed);
    c.field("wanderRadius", &Zombie::wanderRadius);
    c.field("rushDistance", &Zombie::rushDistance);
    c.field("hurtRushSeconds", &Zombie::hurtRushSeconds);
    c.runtime("state", &Zombie::state_);
}

void Zombie::awake() {
    WalkingMind::awake();
    if (!melee) melee = gameObject().getComponentInChildren<AgentMelee>();
    // Stored before setDifficulty below, because applyDifficulty computes from this base, which is
    // zero until now.
    if (melee) baseMeleeDamage_ = melee->damage;
    setDifficulty(difficulty_);
}

void Zombie::applyDifficulty(const AgentDifficulty& d) {
    // Scaling from the stored base keeps repeated changes from piling up: with a base of 10, a
    // scale of 1.5 gives 15 and a later 0.5 gives 5, not 7.5.
    if (AgentMelee* m = melee.get()) m->damage = baseMeleeDamage_ * d.damageScale;
}

void Zombie::letGo() {
    target_ = {};
}

void Zombie::decide() {
    lookAround(eyeHeight);
    GameObject& self = gameObject();
    const Vec3 here = self.position();

    // Hurt by someone unseen: it knows where from. The player hurts with no attacker named.
    const bool hurt = health_ && health_->lastHurtTime() >= 0.0 && now_ - health_->lastHurtTime() < hurtRushSeconds;
    GameObject* attacker = nullptr;
    if (hurt) {
        attacker = health_->lastAttacker().get();
        if (!attacker) attacker = AgentRoster::player(engine());
        // The hint goes in before chooseTarget, so this same decision can draw on it.
        for (const Fighter& foe : foes_)
            if (foe.object == attacker) senses_.hint(foe, attacker->position(), now_);
    }
    const Sighting* sighting = senses_.chooseTarget(attacker, here);
    target_ = sighting ? sighting->target : ObjectRef{};
    if (GameObject* t = target_.get()) {
        // An unseen target is pursued to where it was last seen, not to where it really is.
        const Vec3 where = sighting->visible ? t->position() : sighting->lastSeen;
        const float distance = glm::distance(where, here);
        AgentMelee* m = melee.get();
        if (m && sighting->visible && distance <= m->range) {
            legs_.halt();
            if (m->strike(*t)) attackingUntil_ = now_ + kAttackPoseSeconds;
            return;
        }
        // Being hurt forces a rush at any distance; otherwise a target 7 m away or nearer is
        // rushed with the default rushDistance.
        state_ = hurt || distance <= rushDistance ? ZombieState::Rush : ZombieState::Shamble;
        chase(where);
        return;
    }
    // Nothing seen: a noise draws it.
    if (auto noise = senses_.listen(self, here + kUp * eyeHeight, now_ - clock_.interval() * 2.0)) {
        state_ = ZombieState::Shamble;
        chase(noise->position);
        return;
    }
    wander();
}

void Zombie::chase(const Vec3& where) {
    // Set before the early return, so a change between shamble and rush takes effect even when the
    // goal stays.
    legs_.setSpeed(state_ == ZombieState::Rush ? rushSpeed : shambleSpeed);
    if (legs_.goal() && glm::distance(goal_, where) < kChaseRefresh && !legs_.stuck()) return;
    goal_ = where;
    legs_.goTo(where);
}

void Zombie::wander() {
    if (!legs_.joined()) return;
    const bool wasChasing = state_ != ZombieState::Wander;
    state_ = ZombieState::Wander;
    legs_.setSpeed(wanderSpeed);
    // A zombie fresh from a chase still has the chase's goal, so it picks a new point at once;
    // otherwise it keeps its point until it arrives or gets stuck.
    if (!wasChasing && legs_.goal() && !legs_.arrived() && !legs_.stuck()) return;
    if (auto point = legs_.surface()->randomPointNear(post_, wanderRadius)) {
        goal_ = *point;
        legs_.goTo(*point);
    }
}

void Zombie::frame(float dt) {
    const Vec3 v = legs_.velocity();
    const GameObject* t = target_.get();
    // Nearly still, it faces its target, as when striking; moving, it faces the way it walks.
    // Vertical speed is left out, so slopes do not count.
    if (t && glm::length(Vec3(v.x, 0.0f, v.z)) < 0.3f)
        turnTowards(t->position() - gameObject().position(), dt);
    else
        turnTowards(v, dt);
    groan();
    if (Animator* a = animator.get()) {
        a->setFloat(mindpose::kSpeed, glm::length(Vec3(v.x, 0.0f, v.z)));
        a->setBool(mindpose::kAttack, now_ < attackingUntil_);
        a->setBool(mindpose::kHit, showsHit());
    }
}

void Zombie::groan() {
    AudioSource* source = voice.get();
    if (!source || groans.empty() || (nextGroan_ >= 0.0 && now_ < nextGroan_)) return;
    Random& random = engine().random();
    const bool first = nextGroan_ < 0.0;
    nextGroan_ = now_ + random.range(minGroanSeconds, maxGroanSeconds);
    // The first call only sets the clock: a crowd of zombies does not groan as one at the start.
    if (first) return;
    if (const auto& clip = groans[static_cast<std::size_t>(random.range(0, static_cast<int>(groans.size())))])
        source->playOneShot(clip);
}

}  // namespace sl
