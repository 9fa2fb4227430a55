/*
 * Turns input into the player's movement each frame and keeps health, death and the rigs'
 * animation in step with it. An update builds a yaw-only frame from the camera, then takes the
 * ladder or the foot branch, and both leave the wanted velocity in moveDirection. The death check,
 * eye height and rigs follow, then one Move applies the velocity. The landing check comes after it
 * and can deal fall damage through Damage, which also handles the message of that name. State such
 * as airTime and crouching lives on between frames, so the order of these steps matters.
 */
#include "player/playercontroller.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "flow/GameManager.hpp"
#include "flow/GameMessages.hpp"
#include "flow/ProfileKeys.hpp"
#include "modes/GameAgentHooks.hpp"
#include "modes/InGameProperties.hpp"
#include "modes/TeamDeathManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/InputName.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/ui/UiImage.hpp"
#include "player/LookMath.hpp"
#include "player/PlayerMessages.hpp"
#include "player/camerarotate.hpp"
#include "player/playerrotate.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {
namespace {

// Footsteps sound while the body moves at this fraction of the current speed or more.
constexpr float kFootstepRatio = 0.1f;
// The ladder pull stops this close to the ladder.
constexpr float kLadderPullRange = 0.05f;
// Walking within 60 degrees of the ladder's facing counts as walking into it.
constexpr float kIntoLadderCosine = 0.5f;
// Forward speed above which the body counts as running.
constexpr float kRunningForwardSpeed = 0.5f;
// Length of the headroom ray above the player's feet.
constexpr float kHeadroom = 2.2f;
// The parameters the rigs' state machines read (content/anim/controllers.json).
constexpr std::string_view kRigGrounded = "grounded";
constexpr std::string_view kRigSpeed = "speed";
constexpr std::string_view kRigJump = "jump";
constexpr std::string_view kRigRunning = "running";
constexpr std::string_view kRigClimbing = "climbing";
// The rigs' speed damps by this step each frame, whatever the frame's length.
constexpr float kRigDampStep = 0.1f;
// How quickly the eye height follows its target, per second.
constexpr float kEyeHeightRate = 4.0f;
// The health bar is full at this many hit points.
constexpr float kHealthBarPoints = 100.0f;
// The pain flash is fully opaque at 0 of this many hit points.
constexpr float kPainFlashPoints = 1000.0f;
constexpr float kPainFadeSeconds = 0.5f;
// How long a hit keeps the flash object active; the fade above sets how quickly its opacity
// changes.
constexpr double kPainFlashSeconds = 2.0;
// The view kicks up by a third of the damage.
constexpr float kRecoilPerDamage = 1.0f / 3.0f;
// Hurt sounds vary their pitch within [0.9, 1.0].
constexpr float kHurtPitchBase = 0.9f;
constexpr float kHurtPitchRange = 0.1f;

// A number in its shortest general form: 1000 as "1000", 999.5 as "999.5".
std::string generalText(float value) {
    // The shortest form of a float fits well within 32 characters, so the result's error code is
    // not read. No terminator is written, so the end comes from the returned pointer.
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void playercontroller::describe(ClassBuilder<playercontroller>& c) {
    c.field("Healthbar", &playercontroller::Healthbar);
    c.field("respondstoInput", &playercontroller::respondstoInput);
    c.field("mycamera", &playercontroller::mycamera);
    c.runtime("reference", &playercontroller::reference);
    c.field("jumpHeight", &playercontroller::jumpHeight);
    c.field("jumpinterval", &playercontroller::jumpinterval);
    c.runtime("nextjump", &playercontroller::nextjump);
    c.field("maxhitpoints", &playercontroller::maxhitpoints);
    c.field("hitpoints", &playercontroller::hitpoints);
    c.field("healthtext", &playercontroller::healthtext);
    c.field("hurtsounds", &playercontroller::hurtsounds);
    c.field("painflashtexture", &playercontroller::painflashtexture);
    c.field("recoilCamera", &playercontroller::recoilCamera);
    c.field("gravity", &playercontroller::gravity);
    c.runtime("speed", &playercontroller::speed);
    c.field("normalspeed", &playercontroller::normalspeed);
    c.field("runspeed", &playercontroller::runspeed);
    c.field("crouchspeed", &playercontroller::crouchspeed);
    c.field("crouchHeight", &playercontroller::crouchHeight);
    c.runtime("crouching", &playercontroller::crouching);
    c.field("normalHeight", &playercontroller::normalHeight);
    c.field("camerahighposition", &playercontroller::camerahighposition);
    c.field("cameralowposition", &playercontroller::cameralowposition);
    c.runtime("cameranewpositionY", &playercontroller::cameranewpositionY);
    c.runtime("cameranewposition", &playercontroller::cameranewposition);
    c.runtime("cameranextposition", &playercontroller::cameranextposition);
    c.runtime("forward", &playercontroller::forward);
    c.runtime("moveDirection", &playercontroller::moveDirection);
    c.runtime("right", &playercontroller::right);
    c.runtime("localvelocity", &playercontroller::localvelocity);
    c.field("climbladder", &playercontroller::climbladder);
    c.field("ladderposition", &playercontroller::ladderposition);
    c.field("ladderforward", &playercontroller::ladderforward);
    c.field("climbdirection", &playercontroller::climbdirection);
    c.field("climbspeed", &playercontroller::climbspeed);
    c.runtime("canclimb", &playercontroller::canclimb);
    c.runtime("addVector", &playercontroller::addVector);
    c.runtime("running", &playercontroller::running);
    c.runtime("canrun", &playercontroller::canrun);
    c.field("mySoundSource", &playercontroller::mySoundSource);
    c.field("mySoundSource2", &playercontroller::mySoundSource2);
    c.runtime("targetDirection", &playercontroller::targetDirection);
    c.runtime("canrun2", &playercontroller::canrun2);
    c.runtime("targetVelocity", &playercontroller::targetVelocity);
    c.field("falldamage", &playercontroller::falldamage);
    c.runtime("airTime", &playercontroller::airTime);
    c.field("falltreshold", &playercontroller::falltreshold);
    c.runtime("prevGrounded", &playercontroller::prevGrounded);
    c.field("weaponroot", &playercontroller::weaponroot);
    c.field("head", &playercontroller::head);
    c.field("dampTime", &playercontroller::dampTime);
    c.field("mask", &playercontroller::mask);
    c.runtime("deathReported", &playercontroller::deathReported);
    // Bound by its message constant rather than a string, so senders that use the constant cannot
    // differ in spelling.
    c.op(messages::Damage, &playercontroller::Damage);
    c.op("crouchcheck", &playercontroller::crouchcheck);
    c.op("SoundAvailabilityCheck", &playercontroller::SoundAvailabilityCheck);
}

void playercontroller::awake() {
    // The movement frame turns with the camera's yaw only; as a child it goes with the player.
    reference = engine().createObject("MovementFrame", &gameObject()).ref();
    controller = gameObject().getComponent<CharacterController>();
    rotatescript = gameObject().getComponent<playerrotate>();
    inventory = gameObject().getComponent<weaponselector>();
    // Both rigs are optional: without the object or its Animator the reference stays empty, and
    // the code that drives the rigs skips it.
    if (const GameObject* arms = weaponroot.get()) weaponanimator = arms->getComponent<Animator>();
    if (const GameObject* bob = head.get()) headanimator = bob->getComponent<Animator>();
    // Whatever runspeed held before is replaced, so running moves no faster than walking until
    // something sets runspeed again.
    runspeed = normalspeed;
    speed = normalspeed;
}

void playercontroller::start() {
    // Fading to 0 over 0 seconds starts the flash invisible.
    if (UiRawImage* flash = painflashtexture.get()) flash->fade(0.0f, 0.0f, true);
    cameranextposition = camerahighposition;
    if (const GameObject* camera = mycamera.get()) {
        // The eye starts where the camera was placed and eases to the standing height from there.
        // Its x and z keep these values, as followEyeHeight changes y alone.
        cameranewposition = camera->localPosition();
        cameranewpositionY = cameranewposition.y;
    }
    // Read once, so a change of the setting takes effect the next time a player starts.
    headBob_ = profile::get(prefs(), profile::HeadBob);
    if (UiText* text = healthtext.get()) text->setText(generalText(maxhitpoints));
    SoundAvailabilityCheck();
}

// The frame's axes and the local velocity come first because both movement branches and the
// footsteps read them. Death is checked before landing, so a deadly fall is reported in the next
// update, while the health display already shows it in this one.
void playercontroller::update() {
    GameObject* frame = reference.get();
    const GameObject* camera = mycamera.get();
    // Pitch and roll are dropped so that looking at the floor neither shortens the forward vector
    // nor points it into the ground.
    if (frame && camera) frame->setEulerAngles({0.0f, camera->eulerAngles().y, 0.0f});
    if (frame) forward = frame->forward();
    // Forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
    right = {forward.z, 0.0f, -forward.x};

    const VirtualInput& input = engine().input();
    const float h = input.getAxis(inputs::Horizontal);
    const float v = input.getAxis(inputs::Vertical);

    CharacterController* capsule = controller.get();
    const Vec3 velocity = capsule ? capsule->velocity() : Vec3(0.0f);
    // Undoing the player's rotation makes z the speed along the player's own facing, whatever the
    // heading; the running test depends on that.
    localvelocity = glm::inverse(gameObject().rotation()) * velocity;

    const bool grounded = capsule && capsule->isGrounded();
    // In the air a ladder catches the body without further conditions, while on the ground the
    // input has to lead up it. standOrCrouch sets canclimb on the ground, so a player who steps
    // off an edge crouched does not catch a ladder on the way down.
    climbing_ = climbladder && canclimb && (!grounded || climbsFromTheGround(h, v));
    if (climbing_)
        climbLadder(v);
    else
        moveOnFoot(h, v);

    reportDeathOnce();
    followEyeHeight();
    driveRigs();
    // moveDirection is a velocity, so the frame time turns it into this frame's step. It has to
    // run before landing, which compares the ground state after the step with the one kept from
    // the last frame.
    if (capsule) capsule->Move(moveDirection * static_cast<float>(time().deltaTime));
    landing();
    showHealth();
}

Vec3 playercontroller::walkDirection(float horizontal, float vertical) const {
    // The two axes are at right angles, so input (1, 1) has length 1.41 and is cut to 1: diagonal
    // walking is no faster than straight. No input stays zero rather than dividing by a zero
    // length.
    return normalizedOrZero(right * horizontal + forward * vertical);
}

bool playercontroller::climbsFromTheGround(float horizontal, float vertical) const {
    // Walking past a ladder, away from it or climbing down onto the ground stays on foot.
    const bool intoTheLadder = glm::dot(walkDirection(horizontal, vertical), ladderforward) > kIntoLadderCosine;
    // The product is positive when the input moves the body up. Pushing forward while looking up
    // gives 1 * 1, but forward while looking down gives -1 * 1, and the player stays on foot.
    return intoTheLadder && climbdirection.y * vertical > 0.0f;
}

void playercontroller::climbLadder(float vertical) {
    if (weaponselector* weapons = inventory.get()) weapons->hideweapons = true;
    // Time on the ladder does not count as falling, so letting go starts the fall from zero.
    airTime = 0.0f;
    crouching = false;
    footsteps(&AudioSource::stop);

    addVector = ladderposition - gameObject().position();
    // The pull has length 1 however far the ladder is, and close in it is switched off, or it
    // would carry the body past the axis and back. A distance of 0.5 pulls fully, 0.04 not at all.
    addVector = glm::length(addVector) > kLadderPullRange ? normalizedOrZero(addVector) : Vec3(0.0f);

    if (playerrotate* rotate = rotatescript.get()) {
        rotate->climbing = true;
        rotate->ladderforward = ladderforward;
    }
    // No gravity on the ladder; running and speed keep their values.
    targetDirection = normalizedOrZero(climbdirection * vertical) + addVector;
    // Replacing the whole vector also drops any fall speed the body arrived with, so without input
    // it hangs still once it is on the axis. The pull is added after normalizing: on an upright
    // ladder, climbing while being pulled in moves at about 1.41 times climbspeed.
    moveDirection = targetDirection * climbspeed;
}

void playercontroller::moveOnFoot(float horizontal, float vertical) {
    // Both flags are cleared in each frame on foot, so getting off a ladder needs no exit step of
    // its own.
    if (weaponselector* weapons = inventory.get()) weapons->hideweapons = false;
    if (playerrotate* rotate = rotatescript.get()) rotate->climbing = false;

    // Any stick deflection walks at full speed.
    targetDirection = walkDirection(horizontal, vertical);
    targetVelocity = targetDirection;

    const CharacterController* capsule = controller.get();
    if (capsule && capsule->isGrounded()) {
        // landing has already used the fall's air time, in the update whose Move touched the
        // ground, so it can be cleared here.
        airTime = 0.0f;
        // The toggle comes before standOrCrouch so that the capsule and the eye target change in
        // the same frame as the key press.
        if (engine().input().getButtonDown(inputs::Crouch)) crouchcheck();
        standOrCrouch();
        jumpWhenAllowed();
        footsteps(&AudioSource::pause);
    } else {
        const float dt = static_cast<float>(time().deltaTime);
        airTime += dt;
        // Fall speed builds up over the frames: with a gravity of 20 and frames of 0.1 seconds, a
        // body at rest falls at 2, then at 4.
        moveDirection.y -= gravity * dt;
        // The cool-down counts from the last airborne frame.
        nextjump = static_cast<float>(time().gameTime) + jumpinterval;
        if (AudioSource* steps = mySoundSource.get()) steps->pause();
    }

    // Sprinting needs both flags, which crouching clears on the ground. Moving forward faster than
    // the limit counts as running without the button.
    running =
        (engine().input().getButton(inputs::Sprint) && canrun && canrun2) || localvelocity.z > kRunningForwardSpeed;
    speed = running ? runspeed : (crouching ? crouchspeed : normalspeed);

    // Just x and z are written, so gravity and a jump in y carry on. With input switched off the
    // body stops sideways but still falls.
    if (respondstoInput) {
        moveDirection.x = targetVelocity.x * speed;
        moveDirection.z = targetVelocity.z * speed;
    } else {
        moveDirection.x = 0.0f;
        moveDirection.z = 0.0f;
    }
}

void playercontroller::standOrCrouch() {
    canrun = !crouching;
    canrun2 = !crouching;
    canclimb = !crouching;
    const float height = crouching ? crouchHeight : normalHeight;
    if (CharacterController* capsule = controller.get()) {
        capsule->setHeight(height);
        // A centre at half the height keeps the capsule's bottom at the object's origin: a height
        // of 1.8 puts it at 0.9, a height of 1 at 0.5. With a fixed centre the feet would rise or
        // sink on each change.
        capsule->setCenter({0.0f, height * 0.5f, 0.0f});
    }
    // This sets the target alone; followEyeHeight eases the camera toward it.
    cameranextposition = crouching ? cameralowposition : camerahighposition;
}

void playercontroller::jumpWhenAllowed() {
    const float now = static_cast<float>(time().gameTime);
    // The button's held state is read, so keeping it down jumps again once the cool-down has
    // passed. A grounded frame without a jump clears the rigs' flag, and since airborne frames do
    // not come here, the flag lasts from take-off to landing.
    if (!engine().input().getButton(inputs::Jump) || !(now > nextjump)) {
        setJump(false);
        return;
    }
    nextjump = now + jumpinterval;
    // jumpHeight is used as the upward speed, not as a height: a value of 5 under a gravity of 10
    // peaks at about 1.25.
    moveDirection.y = jumpHeight;
    setJump(true);
    // A jump stands a crouched player up when there is headroom.
    if (crouching) crouchcheck();
}

void playercontroller::setJump(bool jumping) {
    for (const BehaviourRef<Animator>& rig : {weaponanimator, headanimator})
        if (Animator* animator = rig.get()) animator->setBool(kRigJump, jumping);
}

void playercontroller::driveRigs() {
    const CharacterController* capsule = controller.get();
    const bool grounded = capsule && capsule->isGrounded();
    for (const BehaviourRef<Animator>& rig : {weaponanimator, headanimator}) {
        Animator* animator = rig.get();
        if (!animator) continue;
        animator->setBool(kRigGrounded, grounded);
        // The length is the same in local and world axes and includes the vertical part, so
        // climbing and falling raise this value too.
        animator->setFloat(kRigSpeed, glm::length(localvelocity), dampTime, kRigDampStep);
        // Beyond the body's own two: the head bob tells a run from a walk and rests on a ladder.
        animator->setBool(kRigRunning, running);
        animator->setBool(kRigClimbing, climbing_);
    }
}

// The caller chooses how the sound ends when the body is too slow: pausing on foot, stopping on a
// ladder.
void playercontroller::footsteps(void (AudioSource::*halt)()) {
    AudioSource* steps = mySoundSource.get();
    if (!steps) return;
    // The limit scales with the current speed, so at a speed of 5 steps sound from 0.5 upward, and
    // slower gaits such as crouching have a lower limit.
    if (glm::length(localvelocity) / speed >= kFootstepRatio) {
        steps->setLoop(true);
        // Starting it just when it is silent keeps the loop from beginning again in each frame.
        if (!steps->isPlaying()) steps->play();
    } else {
        (steps->*halt)();
    }
}

void playercontroller::reportDeathOnce() {
    // A match's respawn gives the hit points back: the next death is reported again.
    if (hitpoints > 0.0f) deathReported = false;
    // At 0 points the first pass goes on to report and sets the flag, and later frames return here
    // until the points rise above 0 again.
    if (deathReported || hitpoints > 0.0f) return;
    deathReported = true;
    // A deathmatch respawns the player; everywhere else a death fails the level.
    if (TeamDeathManager* match = TeamDeathManager::Instance(); match && match->inMatch())
        match->PlayerDead();
    else if (GameManager* manager = GameManager::Instance())
        manager->GameFail();
    Log::debug("PlayerDead");
}

void playercontroller::followEyeHeight() {
    GameObject* camera = mycamera.get();
    if (!camera) return;
    // The eased eye is kept apart from the bob, so the bob never becomes the next frame's start.
    const float fraction = std::clamp(kEyeHeightRate * static_cast<float>(time().deltaTime), 0.0f, 1.0f);
    // With frames of 0.02 seconds the fraction is 0.08, so an eye at 1.6 heading for 0.8 drops by
    // 0.064 to 1.536. The cap at 1 keeps a long frame from overshooting: half a second would give
    // 2.
    cameranewpositionY += (cameranextposition - cameranewpositionY) * fraction;
    cameranewposition.y = cameranewpositionY;
    const GameObject* bob = head.get();
    camera->setLocalPosition(cameranewposition + (bob && headBob_ ? bob->localPosition() : Vec3(0.0f)));
}

void playercontroller::landing() {
    const CharacterController* capsule = controller.get();
    const bool grounded = capsule && capsule->isGrounded();
    // Past the threshold the whole time in the air counts, not just the excess: 1.5 seconds with a
    // falldamage of 10 costs 30 points.
    if (!prevGrounded && grounded && airTime > falltreshold) Damage(2.0f * airTime * falldamage);
    prevGrounded = grounded;
}

float playercontroller::healthScale(float points) const {
    // A maximum below the given scale takes its place, so a player with at most 50 points still
    // has a full bar at 50. Without a maximum the scale is used as given, which also avoids
    // dividing by zero.
    return maxhitpoints > 0.0f ? std::min(points, maxhitpoints) : points;
}

void playercontroller::showHealth() {
    if (UiText* text = healthtext.get()) text->setText(generalText(hitpoints));
    if (GameObject* bar = Healthbar.get())
        if (UiImage* image = bar->getComponent<UiImage>())
            image->setFillAmount(hitpoints / healthScale(kHealthBarPoints));
    // The fewer points are left, the more opaque the flash: with a maximum of 100, 25 points give
    // 0.75 and full health gives 0. PainFlash switches the object itself on and off.
    if (UiRawImage* flash = painflashtexture.get())
        flash->fade(1.0f - hitpoints / healthScale(kPainFlashPoints), kPainFadeSeconds, false);
}

void playercontroller::crouchcheck() {
    const PhysicsWorld* world = engine().service<PhysicsWorld>();
    RayHit hit;
    // Anything in the mask within the ray's length keeps the stance as it is, in both directions,
    // so a crouched player under a low ceiling cannot stand up into it. With no physics world the
    // stance simply toggles.
    if (world && world->raycast(gameObject().position(), kUp, kHeadroom, hit, mask)) return;
    crouching = !crouching;
}

void playercontroller::SoundAvailabilityCheck() {
    // The setting works as a switch: exactly 1 gives full volume, and other values, 0.5 included,
    // mute both sources. It is read when this runs, so a change needs another call.
    const float volume = profile::get(prefs(), profile::sfxvolume) == 1.0f ? 1.0f : 0.0f;
    if (AudioSource* steps = mySoundSource.get()) steps->setVolume(volume);
    if (AudioSource* hurt = mySoundSource2.get()) hurt->setVolume(volume);
}

void playercontroller::Damage(float damage) {
    GameObject* pitchObject = recoilCamera.get();
    if (InGameProperties* hud = InGameProperties::Instance()) {
        // The bullet is handed over first, so the indicator starts with the source of this hit.
        hud->setOtherTransform(GameAgentHooks::lastBullet());
        hud->IndicatorCoroutine();
    }
    startRoutine(PainFlash());
    // Damage of 30 sends a recoil of 10, which the camera script turns into 4 degrees in a frame
    // of 0.02 seconds.
    if (pitchObject && pitchObject->getComponent<camerarotate>())
        engine().sendMessage(*pitchObject, messages::dorecoil, damage * kRecoilPerDamage, Receiver::Optional);

    const AudioSource* steps = mySoundSource.get();
    // Footsteps that are playing suppress the hurt sound. The points are tested before the hit is
    // taken off, so a killing hit is heard as well.
    if (!(steps && steps->isPlaying()) && hitpoints >= 0.0f) playHurtSound();

    // Stopping at 0 means a hit of 30 on 20 points leaves 0, not -10. The death itself is reported
    // by the next reportDeathOnce.
    hitpoints = std::max(hitpoints - damage, 0.0f);
}

void playercontroller::playHurtSound() {
    AudioSource* hurt = mySoundSource2.get();
    if (!hurt || hurtsounds.empty()) return;
    // Index 0 holds the clip played last, so it is skipped; a single clip is all there is.
    const int count = static_cast<int>(hurtsounds.size());
    const auto pick = static_cast<std::size_t>(count > 1 ? engine().random().range(1, count) : 0);
    hurt->setClip(hurtsounds[pick]);
    hurt->setPitch(kHurtPitchBase + kHurtPitchRange * engine().random().value());
    hurt->play();
    // The clip just played moves to the front, out of the next draw's reach: with A, B, C and a
    // pick of 2 the order becomes C, B, A.
    std::swap(hurtsounds[pick], hurtsounds[0]);
}

Routine playercontroller::PainFlash() {
    co_await nextFrame();
    UiRawImage* flash = painflashtexture.get();
    if (flash) flash->gameObject().setActive(true);
    co_await wait(kPainFlashSeconds);
    // The image is looked up again after the wait, since it may have been destroyed in those two
    // seconds and the old pointer would dangle.
    flash = painflashtexture.get();
    if (flash) flash->gameObject().setActive(false);
}

}  // namespace sl
