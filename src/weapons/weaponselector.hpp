#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// The player's weapon models, one shown at a time: switches between them with the put-away and
/// ready messages, shows the equipped weapon on the first frame, hides the weapon while the
/// player climbs, and owns the aiming reticle the hand-held guns show and hide.
class weaponselector final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "weaponselector";
    static void describe(ClassBuilder<weaponselector>& c);

    /// Searches the loaded scenes on every call (not for per-frame use); null when there is none.
    static weaponselector* Instance();

    /// Begins the timed switch: "doRetract" to the shown weapon, 0.1 s later that one hidden and
    /// weapon `index` shown with "doNormal".
    void selectWeapon(int index);
    /// Switches to weapon `index` at once, hiding every other.
    void SwitchWeapon(int index);
    /// The same as `SwitchWeapon(index)`, for controls.
    void WeaponSwitch(int index);
    /// `SwitchWeapon(index)`, then the level's first reference panel.
    void Inventory(int index);
    /// Toggles between weapons 0 and 1 and logs the new toggle state.
    void SwitchWeapon();
    /// Shows or hides the reticle and the crosshair together.
    void showAIM(bool show);
    /// Takes the data-driven weapon's magazine size; nothing needs it here.
    void CurrentClipSize(int index);

    /// The index of the weapon shown now (the one the next switch puts away).
    int shownWeapon() const { return previousWeapon; }

    std::vector<ObjectRef> Weapons;
    bool canswitch = true;
    bool hideweapons = false;
    int currentammo = 10;
    ObjectRef AIM;
    ObjectRef crossHair;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    static BehaviourRef<weaponselector> LocalInstance;

    Routine selectSequence(int index);
    Routine hidecurrentWeapon(int index);
    Routine unhidecurrentWeapon(int index);
    /// Weapon `index`, or null with a logged error when the list has no such entry.
    GameObject* weapon(int index) const;
    void retract(int index);
    void ready(int index);

    int previousWeapon = 0;
    bool oldhideweapons = false;
    int currentweapon = 0;
    int i = 0;
    RoutineHandle hiding_;
};

}  // namespace sl
