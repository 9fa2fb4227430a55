#pragma once

#include <memory>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/ui/UiRawImage.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

class playerrotate;
class weaponselector;

/// The player's body: walks the capsule where the camera faces, runs, crouches under a headroom
/// test, jumps after a cool-down, falls, climbs ladders (from the ground by walking into one) and
/// takes fall damage; keeps the eye height, bobbed by the head rig; owns health, hurt sounds, the
/// pain flash and the health display, and reports death once.
class playercontroller final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "playercontroller";
    static void describe(ClassBuilder<playercontroller>& c);

    /// Takes `damage`: kicks the view, flashes the pain overlay, shows the hit indicator, plays a
    /// hurt sound and lowers `hitpoints`, never below 0. Also the "Damage" message's receiver.
    void Damage(float damage);
    /// Toggles crouching when nothing on `mask` lies within 2.2 units above the player.
    void crouchcheck();
    /// Both audio sources get volume 1 when "sfxvolume" is exactly 1, else 0.
    void SoundAvailabilityCheck();

    /// True while crouched.
    bool isCrouching() const { return crouching; }
    /// Seconds in the air in the current fall.
    float airSeconds() const { return airTime; }
    /// True in the frames the ladder carries the player.
    bool isClimbing() const { return climbing_; }

    ObjectRef Healthbar;
    bool respondstoInput = true;
    ObjectRef mycamera;
    float jumpHeight = 2.0f;
    float jumpinterval = 1.5f;
    float maxhitpoints = 1000.0f;
    float hitpoints = 1000.0f;
    BehaviourRef<UiText> healthtext;
    std::vector<std::shared_ptr<const AudioClip>> hurtsounds;
    BehaviourRef<UiRawImage> painflashtexture;
    ObjectRef recoilCamera;
    float gravity = 20.0f;
    float speed = 0.0f;
    float normalspeed = 5.0f;
    float runspeed = 8.0f;
    float crouchspeed = 1.0f;
    float crouchHeight = 1.0f;
    float normalHeight = 2.0f;
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    Vec3 localvelocity{0.0f};
    bool climbladder = false;
    Vec3 ladderposition{0.0f};
    Vec3 ladderforward{0.0f};
    Vec3 climbdirection{0.0f};
    float climbspeed = 2.0f;
    bool canclimb = true;
    bool running = false;
    bool canrun = true;
    BehaviourRef<AudioSource> mySoundSource;
    BehaviourRef<AudioSource> mySoundSource2;
    float falldamage = 0.0f;
    float falltreshold = 2.0f;
    /// Carries the weapon rig's state machine (the arms under the camera).
    ObjectRef weaponroot;
    /// Carries the head rig's state machine, posed at the player's origin: its local position is the
    /// view's bob, added to the eye while the "HeadBob" setting is on.
    ObjectRef head;
    /// Damping time of the rigs' "speed", taken in fixed steps of 0.1 a frame.
    float dampTime = 2.0f;
    LayerMask mask;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    Routine PainFlash();
    /// The walking direction the stick asks for, at full length or zero.
    Vec3 walkDirection(float horizontal, float vertical) const;
    /// True when a grounded player on a ladder walks into it and the climb would lift them.
    bool climbsFromTheGround(float horizontal, float vertical) const;
    void climbLadder(float vertical);
    void moveOnFoot(float horizontal, float vertical);
    void standOrCrouch();
    void jumpWhenAllowed();
    void reportDeathOnce();
    void followEyeHeight();
    /// The rigs' parameters, on the weapon rig then the head rig, from this frame's body.
    void driveRigs();
    /// "jump" on both rigs.
    void setJump(bool jumping);
    void landing();
    void showHealth();
    /// The hit points that fill the bar or clear the pain flash: `points`, scaled for a level's
    /// thousand, or the maximum when a match gives fewer (twenty would show a fifth of a bar at
    /// full health and turn the screen red at every hit).
    float healthScale(float points) const;
    /// Loops the footstep source while the body moves; `halt` stops or pauses it otherwise.
    void footsteps(void (AudioSource::*halt)());
    void playHurtSound();

    ObjectRef reference;
    float nextjump = 1.2f;
    bool crouching = false;
    float cameranewpositionY = 0.0f;
    Vec3 cameranewposition{0.0f};
    float cameranextposition = 0.0f;
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 moveDirection{0.0f};
    Vec3 right{0.0f};
    Vec3 addVector{0.0f};
    Vec3 targetDirection{0.0f};
    bool canrun2 = true;
    Vec3 targetVelocity{0.0f};
    float airTime = 0.0f;
    bool prevGrounded = false;
    bool deathReported = false;
    bool climbing_ = false;
    bool headBob_ = true;
    BehaviourRef<CharacterController> controller;
    BehaviourRef<playerrotate> rotatescript;
    BehaviourRef<weaponselector> inventory;
    BehaviourRef<Animator> weaponanimator;
    BehaviourRef<Animator> headanimator;
};

}  // namespace sl
