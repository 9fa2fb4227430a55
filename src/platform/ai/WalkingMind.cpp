/*
 * Runs the body shared by walking agents, leaving the choices to the derived mind. Each update
 * stores the game time, tries to join the crowd if needed, lets the mind decide when the clock is
 * due, then moves the body and runs the mind's frame work. That order lets a goal set by a
 * decision reach the legs in the same frame.
 */
#include "platform/ai/WalkingMind.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ai/AgentDifficulty.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentHooks.hpp"
#include "platform/ai/MindAnimation.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// The table agents play with when content gives none: the built-in normal values.
const AgentDifficulty kBuiltInDifficulty{};
// A crowd it could not join is tried again this often.
constexpr double kCrowdRetrySeconds = 1.0;
// The "hit" pose shows this long after a hurt.
constexpr double kHitPoseSeconds = 0.3;

// Zero degrees faces +Z and 90 faces +X, hence x before z in the arctangent.
float yawOf(const Vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace

void WalkingMind::awake() {
    GameObject& self = gameObject();
    side_ = self.tag() == kAllyTag ? AgentSide::Ally : AgentSide::Enemy;
    health_ = self.getComponent<AgentHealth>();
    if (!animator) animator = self.getComponentInChildren<Animator>();
    if (!voice) voice = self.getComponent<AudioSource>();
    post_ = self.position();
    yaw_ = yawOf(self.forward());
}

void WalkingMind::start() {
    AgentHooks::current().agentStarted(gameObject(), voice.get());
}

void WalkingMind::onEnable() {
    if (dead_) return;
    AgentRoster::join(gameObject(), side_);
    clock_.start(time().gameTime, decisionInterval);
}

void WalkingMind::onDisable() {
    leaveFight();
}

// The dead flag is set before disabling, so enabling the mind again later does not put it back on
// the roster.
void WalkingMind::stopForDeath() {
    dead_ = true;
    if (Animator* a = animator.get()) a->setBool(mindpose::kDead, true);
    setEnabled(false);
    // A disabled mind leaves the fight in its `onDisable`; this covers one disabled before.
    leaveFight();
}

// Death can bring this about twice, so each `letGo` must bear being repeated.
void WalkingMind::leaveFight() {
    AgentRoster::leave(gameObject());
    legs_.leave();
    letGo();
}

// View distance is scaled from the table's value, not the current one, so repeated calls do not
// compound. A changed `sightScale` counts only from the next call.
void WalkingMind::setDifficulty(int level) {
    difficulty_ = clampDifficulty(level);
    const AgentDifficulty& d = table();
    senses_.def.viewAngle = d.viewAngle;
    senses_.def.viewDistance = d.viewDistance * sightScale;
    senses_.def.hearingRadius = d.hearingRadius;
    applyDifficulty(d);
}

const AgentDifficulty& WalkingMind::table() const {
    const auto index = static_cast<std::size_t>(difficulty_);
    if (index < difficulties.size() && difficulties[index]) return *difficulties[index];
    return kBuiltInDifficulty;
}

void WalkingMind::joinCrowd() {
    if (legs_.joined() || now_ < nextCrowdTry_) return;
    // Set before the surface is looked up, so a missing surface also waits out the delay.
    nextCrowdTry_ = now_ + kCrowdRetrySeconds;
    NavSurface* surface = NavSurface::Instance();
    if (!surface) return;
    CrowdAgentDef def;
    def.radius = radius;
    def.height = height;
    def.maxSpeed = topSpeed();
    if (legs_.join(*surface, gameObject().position(), def)) walking();
}

void WalkingMind::update() {
    now_ = time().gameTime;
    joinCrowd();
    if (clock_.due(now_)) {
        ++decisions_;
        decide();
    }
    legs_.follow(gameObject(), now_);
    frame(static_cast<float>(time().deltaTime));
}

void WalkingMind::lookAround(float eye) {
    GameObject& self = gameObject();
    AgentRoster::foesOf(side_, engine(), foes_);
    senses_.look(self, self.position() + kUp * eye, self.forward(), foes_, now_, engine().service<PhysicsWorld>());
}

bool WalkingMind::showsHit() const {
    return health_ && health_->lastHurtTime() >= 0.0 && now_ - health_->lastHurtTime() < kHitPoseSeconds;
}

// Works on the stored yaw, so a rotation set elsewhere is overwritten. From yaw 10 to 350 the
// difference becomes -20, the short way round; at 360 degrees per second and a 1/60 s frame it
// turns 6, to yaw 4.
void WalkingMind::turnTowards(const Vec3& facing, float dt) {
    const Vec3 flat{facing.x, 0.0f, facing.z};
    if (glm::length(flat) < 1e-3f) return;
    float delta = wrapDegrees(yawOf(flat) - yaw_);
    if (delta > 180.0f) delta -= 360.0f;
    yaw_ = wrapDegrees(yaw_ + std::clamp(delta, -turnSpeed * dt, turnSpeed * dt));
    gameObject().setRotation(glm::angleAxis(glm::radians(yaw_), kUp));
}

}  // namespace sl
