#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class weaponselector;

/// The player's weapon controls: the number keys pick the first, second, ... owned weapon, and
/// "NextWeapon" and "PreviousWeapon" (the wheel, the pad's bumpers, the touch HUD's button) cycle
/// through the owned ones. A weapon is owned when the profile holds "WeaponIsUnlock" and its index,
/// whatever the value; weapon 0 always is, and the empty hands never count. No switch starts while
/// a reload forbids it or the player climbs, nor to the weapon already shown.
class WeaponKeys final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "WeaponKeys";
    static void describe(ClassBuilder<WeaponKeys>& c);

    /// Switches to the owned weapon after the one shown (or being drawn), round to the first.
    void NextWeapon();
    /// Switches to the owned weapon before it, round to the last.
    void PreviousWeapon();

    /// The indices of the owned weapons, rising.
    std::vector<int> ownedWeapons() const;

protected:
    void awake() override;
    void update() override;

private:
    /// The weapon shown, or the one a switch under way draws.
    int heading() const;
    void cycle(int step);
    void pick(int index);

    BehaviourRef<weaponselector> selector_;
    int asked_ = -1;  ///< the weapon last switched to, until the selector shows it
};

}  // namespace sl
