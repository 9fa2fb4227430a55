#pragma once

#include "weapons/HandHeldGun.hpp"

namespace sl {

/// The bolt-action hand-held gun: every shot is a timed sequence that cycles the bolt and throws
/// out a case while rounds remain, and every reload ends with the bolt.
class sniper final : public HandHeldGun {
public:
    static constexpr std::string_view kClassName = "sniper";
    static void describe(ClassBuilder<sniper>& c);

    sniper();

    /// Begins a shot unless a clip plays or a shot is under way, then reloads an empty magazine.
    void fire() override;
    void reload() override;
    /// Plays the put-away clip only.
    void doRetract() override;

    using HandHeldGun::inaccuracy;
    std::shared_ptr<const AnimationClip> ejectshellAnim;

protected:
    void awake() override;

private:
    Routine setfire();
    Routine setreload();
    Routine ejectshell(double waitTime);
    void playAtFullVolume(const std::shared_ptr<const AudioClip>& clip);

    RoutineHandle shot_;
};

}  // namespace sl
