#pragma once

#include <memory>
#include <vector>

#include "platform/ai/AgentLegs.hpp"
#include "platform/ai/AgentMind.hpp"
#include "platform/ai/AgentSenses.hpp"
#include "platform/ai/DecisionClock.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class AgentHealth;
class Animator;
class AudioSource;
struct AgentDifficulty;

/// What every agent's mind does with its body, whatever it thinks: its side (the root's tag,
/// "Ally" or else the enemies'), its place on the roster while it lives, a crowd agent that walks
/// it over the navmesh, eyes and ears, a decision clock staggered against the other agents, the
/// difficulty table it plays at, and a body that turns about the up axis only. Soldiers and
/// zombies decide differently on top of it.
class WalkingMind : public AgentMind {
public:
    void stopForDeath() override;
    /// Plays at difficulty `level` (0 easy, 1 normal, 2 hard; others are clamped).
    void setDifficulty(int level);
    int difficulty() const { return difficulty_; }

    AgentSide side() const { return side_; }
    const AgentSenses& senses() const { return senses_; }
    const AgentLegs& legs() const { return legs_; }
    /// Decisions taken so far.
    int decisions() const { return decisions_; }

    // Parts (found on the agent when left empty).
    BehaviourRef<Animator> animator;
    BehaviourRef<AudioSource> voice;
    /// The difficulty tables, easy, normal and hard; without them the built-in normal one.
    std::vector<std::shared_ptr<const AgentDifficulty>> difficulties;

    // Body.
    float turnSpeed = 360.0f;  ///< degrees per second
    float eyeHeight = 1.6f;
    float radius = 0.4f;
    float height = 1.8f;
    float decisionInterval = 0.08f;
    /// Scales the difficulty's view distance: a marksman sees farther than a rifleman.
    float sightScale = 1.0f;

protected:
    /// The fields every mind has, for each mind's `describe`.
    template <class T>
    static void describeBody(ClassBuilder<T>& c) {
        c.template field<BehaviourRef<Animator>>("animator", &T::animator);
        c.template field<BehaviourRef<AudioSource>>("voice", &T::voice);
        c.template field<std::vector<std::shared_ptr<const AgentDifficulty>>>("difficulties", &T::difficulties);
        c.template field<float>("turnSpeed", &T::turnSpeed);
        c.template field<float>("eyeHeight", &T::eyeHeight);
        c.template field<float>("radius", &T::radius);
        c.template field<float>("height", &T::height);
        c.template field<float>("decisionInterval", &T::decisionInterval);
        c.template field<float>("sightScale", &T::sightScale);
        c.template runtime<int>("difficulty", &T::difficulty_);
        c.template runtime<int>("decisions", &T::decisions_);
        c.template op<void, int>("setDifficulty", &T::setDifficulty);
    }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// The mind's own decision, at its turn of the clock.
    virtual void decide() = 0;
    /// The mind's own work of every frame, after the body has moved.
    virtual void frame(float dt) = 0;
    /// The difficulty changed: take `table`'s values. Each mind's `awake` calls `setDifficulty`
    /// once its parts are found.
    virtual void applyDifficulty(const AgentDifficulty& table) = 0;
    /// The body is gone from the fight (death, disable): let go of what it holds.
    virtual void letGo() {}
    /// Joined the crowd (late, when the surface was not ready at first).
    virtual void walking() {}
    /// How fast the crowd may move it at most.
    virtual float topSpeed() const = 0;

    /// Looks for the foes from its eye, `eye` above its feet.
    void lookAround(float eye);
    /// True for a moment after a hurt, while the body shows it.
    bool showsHit() const;
    /// Turns the body towards `facing` (its horizontal part) by at most its turn speed.
    void turnTowards(const Vec3& facing, float dt);
    const AgentDifficulty& table() const;

    AgentSide side_ = AgentSide::Enemy;
    AgentHealth* health_ = nullptr;
    AgentSenses senses_;
    AgentLegs legs_;
    DecisionClock clock_;
    std::vector<Fighter> foes_;
    Vec3 post_{0.0f};
    double now_ = 0.0;
    int difficulty_ = 1;
    int decisions_ = 0;
    bool dead_ = false;

private:
    void joinCrowd();
    void leaveFight();

    float yaw_ = 0.0f;  ///< degrees about the up axis
    double nextCrowdTry_ = 0.0;
};

}  // namespace sl
