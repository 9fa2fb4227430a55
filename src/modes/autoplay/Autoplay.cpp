/*
 * Plays the player's part one frame at a time by reading the scene and writing virtual inputs. A
 * frame measures how the view answered the last inputs, picks a target, chooses a walk, turns the
 * view, decides on the trigger and then writes the axes and buttons together. The walk is settled
 * before the look, because the bot looks along its way when no target shows. With nobody alive to
 * play, or time stopped, the frame ends early with the inputs at rest.
 */
#include "modes/autoplay/Autoplay.hpp"

#include "modes/autoplay/Ground.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputName.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "player/playercontroller.hpp"
#include "weapons/HandHeldGun.hpp"
#include "weapons/WeaponController.hpp"
#include "weapons/raycastfire.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {
namespace {

// Every input the bot holds, so that letting go misses none.
constexpr std::array kDrivenAxes{inputs::Horizontal, inputs::Vertical, inputs::MouseX, inputs::MouseY};
constexpr std::array kDrivenButtons{inputs::Fire1,  inputs::Aim,    inputs::Reload,
                                    inputs::Crouch, inputs::Sprint, inputs::Jump};

// The rounds of the gun drawn now, whichever kind of gun it is.
std::optional<Magazine> magazineOf(const weaponselector* weapons) {
    // The index can be negative or past the end of the list, so it is checked on both sides before
    // it is used.
    if (!weapons || weapons->shownWeapon() < 0 || weapons->shownWeapon() >= static_cast<int>(weapons->Weapons.size()))
        return std::nullopt;
    const GameObject* gun = weapons->Weapons[weapons->shownWeapon()].get();
    // With no magazine the trigger logic returns an empty pull, so the bot neither aims, fires nor
    // reloads while the gun is inactive.
    if (!gun || !gun->activeInHierarchy()) return std::nullopt;
    if (const HandHeldGun* held = gun->getComponent<HandHeldGun>()) return Magazine{held->currentammo, held->clipSize};
    if (const WeaponController* driven = gun->getComponent<WeaponController>(); driven && driven->record())
        return Magazine{driven->record()->currentammo, driven->record()->clipSize};
    return std::nullopt;
}

}  // namespace

// The target picker, route and cover plan keep a reference to the tuning, so they are given the
// member and not the parameter of the same type, which is gone once construction ends. The member
// must stay declared before them.
Autoplay::Autoplay(Engine& engine, AutoplayTuning tuning)
    : engine_(engine),
      tuning_(tuning),
      targets_(tuning_),
      route_(tuning_),
      aim_(tuning_.maxTurnRate),
      trigger_(tuning_),
      cover_(tuning_),
      vantage_(tuning_) {}

playercontroller* Autoplay::player() {
    // The scene is searched only while the kept reference yields nothing, so the resets below run
    // once for each player taken over.
    if (playercontroller* kept = player_.get()) return kept;
    playercontroller* found = engine_.findFirst<playercontroller>();
    if (found) {
        // A new player in a new scene: nothing of the old one holds.
        aim_.restart();
        // With no surface given, the route drops its ticket and corners without asking any surface
        // to forget the request.
        route_.clear(nullptr);
        cover_.reset();
        vantage_.reset();
        unstickUntil_ = -1.0;
    }
    player_ = found;
    return found;
}

void Autoplay::drive() {
    playercontroller* body = player();
    const Time& clock = engine_.time();
    GameObject* camera = body ? body->mycamera.get() : nullptr;
    // The inputs are put at rest on each such frame, before the view is sensed, so a frozen frame
    // teaches the aim nothing.
    if (!body || !camera || body->hitpoints <= 0.0f || clock.timeScale <= 0.0f) {
        release();
        return;
    }
    const double now = clock.gameTime;
    const Vec3 eye = camera->position();
    aim_.sense(camera->forward(), static_cast<float>(clock.deltaTime), !body->isClimbing());

    const std::optional<Target> target = targets_.pick(engine_, body->gameObject(), eye);
    NavSurface* surface = target ? NavSurface::Instance() : nullptr;
    const raycastfire* firer = camera->getComponentInChildren<raycastfire>();
    // Without a firer the range is 0, so the rule to stand and shoot holds only at distance 0 and
    // the bot keeps closing in.
    Vec3 walk = walkDirection(surface, *body, target, firer ? firer->range : 0.0f, now);

    // A route that makes no progress: a jump and a step to one side, then the route again.
    const Vec3 feet = body->gameObject().position();
    // Asked on standing frames too, since those restart the progress count. With the defaults, 1.2
    // seconds without 0.4 metres of progress starts an attempt of 0.7 seconds. The count restarts
    // at the same moment, so the attempt is over before the next can begin.
    if (route_.stuck(feet, now, glm::length(walk) > 0.0f)) {
        unstickUntil_ = now + tuning_.unstickSeconds;
        sidestep_ = engine_.random().value() < 0.5f ? -1.0f : 1.0f;
        route_.clear(surface);
    }
    const bool unsticking = now < unstickUntil_;
    // Adds a sideways vector as long as the walk itself, which gives a diagonal: a walk of (0, 0,
    // 1) with a sidestep of -1 becomes (-1, 0, 1), then about (-0.71, 0, 0.71). A zero walk stays
    // zero.
    if (unsticking) walk = groundDirection(walk + Vec3(walk.z, 0.0f, -walk.x) * sidestep_);

    // Eyes on the target when it shows, else along the way.
    std::optional<Vec3> wish;
    if (target && target->visible)
        wish = target->aimPoint - eye;
    else if (glm::length(walk) > 0.0f)
        wish = walk;
    const LookAxes look = aim_.turnToward(wish);

    bool onTarget = false;
    const PhysicsWorld* world = engine_.service<PhysicsWorld>();
    // The angle is tested first, so the ray is cast only once the view is within the fire cone.
    // The cone alone does not decide, as something else may stand in the line.
    if (target && target->visible && world && firer && aim_.errorTo(target->aimPoint - eye) <= tuning_.fireCone)
        if (const GameObject* agent = target->agent.get())
            onTarget = TriggerControl::crosshairOn(*firer, body->gameObject(), *agent, *world);
    const weaponselector* weapons = body->gameObject().getComponent<weaponselector>();
    // Asked even with no target, because that is when a low magazine is refilled.
    const TriggerPull pull = trigger_.decide(target, onTarget, magazineOf(weapons), now);

    const bool inSight = target && target->visible;
    const bool sprint = !inSight && target && target->distance > tuning_.sprintRange && glm::length(walk) > 0.0f;
    press(*body, walk, look, pull, sprint, unsticking);
}

// The first rule that applies wins: cover, no target, backing away from a melee enemy, standing to
// shoot, then approaching.
Vec3 Autoplay::walkDirection(NavSurface* surface, const playercontroller& body, const std::optional<Target>& target,
                             float gunRange, double now) {
    const Vec3 feet = body.gameObject().position();
    // A body without a maximum counts as unhurt, which also avoids a division by zero.
    const float health = body.maxhitpoints > 0.0f ? body.hitpoints / body.maxhitpoints : 1.0f;
    // The cover plan advances its phase inside this call, so holding() must be read after it.
    if (const std::optional<Vec3> cover = cover_.spot(surface, feet, target, health, now))
        return cover_.holding() ? Vec3(0.0f) : route_.heading(surface, feet, *cover, now);
    if (!target) {
        route_.clear(surface);
        return Vec3(0.0f);
    }
    if (target->visible && target->melee && target->distance < tuning_.backOffRange)
        return groundDirection(feet - target->feet);
    // With the default share of 0.5, a gun that reaches 60 metres is fired standing from 30
    // metres, while at 31 the bot still walks closer.
    if (target->visible && target->distance <= tuning_.engageShare * gunRange) return Vec3(0.0f);
    const std::optional<Vec3> vantage = vantage_.spot(engine_, surface, body.gameObject(), *target, now);
    // The vantage point, when there is one, replaces the target's feet as the goal.
    return route_.heading(surface, feet, vantage ? *vantage : target->feet, now);
}

void Autoplay::press(const playercontroller& body, const Vec3& walk, const LookAxes& look, const TriggerPull& pull,
                     bool sprint, bool jump) {
    VirtualInput& input = engine_.input();
    // The movement axes are the player's own: forward along the view's yaw, right beside it.
    const GameObject* camera = body.mycamera.get();
    // Splits the world direction into the player's axes: facing (1, 0, 0), right is (0, 0, -1), so
    // a walk of (0, 0, -1) gives Horizontal 1 and Vertical 0.
    const Vec3 forward = camera ? groundDirection(camera->forward()) : kForward;
    const Vec3 right{forward.z, 0.0f, -forward.x};
    input.setAxis(inputs::Horizontal, glm::dot(walk, right));
    input.setAxis(inputs::Vertical, glm::dot(walk, forward));
    input.setAxis(inputs::MouseX, look.x);
    input.setAxis(inputs::MouseY, look.y);
    input.setButton(inputs::Fire1, pull.fire);
    input.setButton(inputs::Aim, pull.aim && !sprint);
    input.setButton(inputs::Reload, pull.reload);
    input.setButton(inputs::Sprint, sprint);
    input.setButton(inputs::Jump, jump);
    // Crouching toggles on a press: tap once to change it, then let go for a frame.
    const bool tap = !crouchTapped_ && cover_.holding() != body.isCrouching();
    input.setButton(inputs::Crouch, tap);
    crouchTapped_ = tap;
}

void Autoplay::release() {
    VirtualInput& input = engine_.input();
    for (const InputName axis : kDrivenAxes)
        input.setAxis(axis, 0.0f);
    for (const InputName button : kDrivenButtons)
        input.setButton(button, false);
    // The crouch button is up now, so the next press may tap it at once.
    crouchTapped_ = false;
}

}  // namespace sl
