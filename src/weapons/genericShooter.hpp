#pragma once

#include "weapons/HandHeldGun.hpp"

namespace sl {

/// A hand-held gun whose magazine fires shot after shot while the fire input is held, each shot
/// once the previous shot clip has ended; reloads from the reserve, also when put away part-empty.
class genericShooter final : public HandHeldGun {
public:
    static constexpr std::string_view kClassName = "genericShooter";
    static void describe(ClassBuilder<genericShooter>& c);

    genericShooter();

    void fire() override;
    void reload() override;
    /// Plays the put-away clip, then reloads (which that clip, while it plays, refuses).
    void doRetract() override;

protected:
    void awake() override;

private:
    Routine setreload(double waitTime);
    Routine ejectshell(double waitTime);
};

}  // namespace sl
