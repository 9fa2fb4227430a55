/*
 * Turns each active enemy into a target with a distance, an aim point and a sight test, then
 * chooses one in a single pass over the roster. The choice is remembered between frames, which
 * lets a visible target be kept even when another comes nearer.
 */
#include "modes/autoplay/TargetPicker.hpp"

#include "platform/ai/AgentHitBox.hpp"
#include "platform/ai/AgentRoster.hpp"
#include "platform/ai/AgentSenses.hpp"
#include "platform/ai/Zombie.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// Heights above the feet of an agent without hit boxes.
constexpr float kHeadHeight = 1.65f;
constexpr float kChestHeight = 1.25f;
// A body part without a collider of its own stands this far below the head.
constexpr float kChestBelowHead = 0.4f;

// Where a part's collider sits in the world, or the part itself without one.
Vec3 centreOf(const GameObject& part) {
    // The collider's centre is an offset in the part's own frame, so it is turned by the part's
    // rotation before it is added.
    const Collider* collider = part.getComponent<Collider>();
    return part.position() + part.rotation() * (collider ? collider->center() : Vec3(0.0f));
}

// Searches depth first, the object itself before its children, and returns null when no hit box is
// marked as a head.
const GameObject* headOf(const GameObject& object) {
    if (const AgentHitBox* box = object.getComponent<AgentHitBox>(); box && box->HeadHitBox) return &object;
    for (const GameObject* child : object.children())
        if (const GameObject* head = headOf(*child)) return head;
    return nullptr;
}

}  // namespace

Target TargetPicker::sized(Engine& engine, GameObject& agent, const GameObject& player, const Vec3& eye) const {
    Target t;
    t.agent = agent.ref();
    t.feet = agent.position();
    t.distance = glm::length(t.feet - player.position());
    t.melee = agent.getComponent<Zombie>() != nullptr;
    Vec3 head = t.feet + kUp * kHeadHeight;
    Vec3 chest = t.feet + kUp * kChestHeight;
    if (const GameObject* headPart = headOf(agent)) {
        head = centreOf(*headPart);
        // The head's parent serves as the chest if it has a collider; otherwise the chest is a
        // point 0.4 metres below the head.
        const GameObject* torso = headPart->parent();
        chest = torso && torso->getComponent<Collider>() ? centreOf(*torso) : head - kUp * kChestBelowHead;
    }
    const PhysicsWorld* world = engine.service<PhysicsWorld>();
    const bool headShows = AgentSenses::clearLine(player, eye, head, &agent, world);
    const bool chestShows = AgentSenses::clearLine(player, eye, chest, &agent, world);
    t.visible = headShows || chestShows;
    // With the default 12 metres and both parts showing, the head is the mark at 8 metres and the
    // chest at 20. If only one shows, that one is taken at either distance.
    t.aimPoint = headShows && (t.distance <= tuning_.headShotRange || !chestShows) ? head : chest;
    return t;
}

std::optional<Target> TargetPicker::pick(Engine& engine, const GameObject& player, const Vec3& eye) {
    std::optional<Target> kept;
    std::optional<Target> nearestSeen;
    std::optional<Target> nearest;
    for (const Fighter& enemy : AgentRoster::agentsOf(AgentSide::Enemy, engine)) {
        if (!enemy.object || !enemy.object->activeInHierarchy()) continue;
        const Target t = sized(engine, *enemy.object, player, eye);
        if (t.agent == current_) kept = t;
        // The comparison is strict, so of two equally near enemies the one listed first wins.
        if (t.visible && (!nearestSeen || t.distance < nearestSeen->distance)) nearestSeen = t;
        if (!nearest || t.distance < nearest->distance) nearest = t;
    }
    // Switching costs a new reaction: keep the target while it shows.
    const std::optional<Target>& chosen = kept && kept->visible ? kept : nearestSeen ? nearestSeen : nearest;
    // Remembered for the next frame's pass, and emptied when there is no enemy.
    current_ = chosen ? chosen->agent : ObjectRef();
    return chosen;
}

}  // namespace sl
