#pragma once

namespace sl {

/// The numbers that make the bot play like a person rather than a machine: how fast its hand
/// turns, how late it reacts, when it backs off and when it hides. The defaults are the bot's.
struct AutoplayTuning {
    /// Degrees a second the view's target may turn at most, yaw and pitch each.
    float maxTurnRate = 300.0f;
    /// Seconds from first seeing a target to the first shot at it.
    float reactionSeconds = 0.3f;
    /// Degrees off the aim point within which the trigger is pulled (and the crosshair ray asked).
    float fireCone = 6.0f;
    /// Metres inside which the head is aimed at; farther off the chest is the surer mark.
    float headShotRange = 12.0f;
    /// Metres inside which a melee enemy is backed away from while shot.
    float backOffRange = 6.0f;
    /// Share of the gun's range beyond which a seen target is walked toward; inside it the bot
    /// stands and shoots (a pistol from 30 m, a sniper rifle from 75 m).
    float engageShare = 0.5f;
    /// Metres beyond which the bot runs to a target it cannot see.
    float sprintRange = 12.0f;
    /// Share of full health below which the bot breaks off to cover.
    float hurtShare = 1.0f / 3.0f;
    /// Seconds it stays at a cover spot before it fights on, and the longest it looks for one.
    float coverSeconds = 4.0f;
    float coverSearchSeconds = 6.0f;
    /// Seconds of fighting after cover before it takes cover again.
    float coverCooldownSeconds = 15.0f;
    /// Metres from the bot within which a cover spot is looked for.
    float coverRange = 18.0f;
    /// Share of the magazine below which it reloads when nothing is in sight.
    float lowMagazineShare = 0.5f;
    /// Seconds without `progressMetres` of progress on a route before it tries to get unstuck.
    float stuckSeconds = 1.2f;
    float progressMetres = 0.4f;
    /// Seconds one attempt to get unstuck lasts (a jump and a strafe).
    float unstickSeconds = 0.7f;
    /// Seconds between new path requests toward a target that moves.
    float repathSeconds = 1.0f;
    /// Seconds a target may stay out of sight before the bot looks for a place to see it from,
    /// how many points of the walkable surface it tries within how many metres, and how long it
    /// waits before it tries again when none would do.
    float vantageAfterSeconds = 5.0f;
    int vantageSamples = 24;
    float vantageRange = 35.0f;
    float vantageRetrySeconds = 2.0f;
};

}  // namespace sl
