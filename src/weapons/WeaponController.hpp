#pragma once

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/RayHit.hpp"
#include "weapons/Weapons.hpp"

namespace sl {

/// Runs a weapon model from its `Weapons` record: poses (rest, aim, run, retracted), both cameras'
/// fields of view, shots alternating between two sides, auto-shoot at a hit box on the hit-box
/// layer, reloads, the melee strike and the grenade throw. All numbers and live state are in the
/// record.
class WeaponController final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "WeaponController";
    static void describe(ClassBuilder<WeaponController>& c);

    /// Draws the weapon: stops its sounds and clips, configures the firer, then either restarts a
    /// reload that was cut off or plays the ready sound and clip and allows aiming and firing.
    void onstart();
    /// One shot on the next side, unless a clip is playing.
    void Fire();
    /// A reload, unless a clip is playing, reloading is not allowed or one is under way.
    void reload();
    /// Plays the put-away clip and sets the normal fields of view as targets.
    void doRetract();
    /// The weapon is being drawn.
    void doNormal() { onstart(); }
    /// Sets the reserve to `inventoryAmmo`.
    void pickAmmo(int inventoryAmmo);
    /// Begins the melee strike: the weapon pulled away while the melee weapon, sent "melee",
    /// plays its default clip; nothing when the melee weapon is out already.
    void setMelee();
    /// Begins the grenade throw the same way on the grenade hand, sent "throwstuff".
    void setThrowGrenade();

    /// True while the weapon camera's target is the aim field of view.
    bool aiming() const;
    /// The record this controller runs, or null.
    const Weapons* record() const { return weapon.get(); }

    std::shared_ptr<Weapons> weapon;
    bool isOutline = true;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    Routine setreload(std::shared_ptr<Weapons> w, double waitTime);
    /// Resolves the record's links to scene objects, with one logged error per link that names
    /// nothing.
    void resolveLinks();
    void pose(Weapons& w, float step);
    void emptyMagazine(Weapons& w);
    /// The melee strike and the grenade throw: the weapon held retracted while `part`, sent
    /// `message`, plays its default clip.
    Routine retractedFor(std::shared_ptr<Weapons> w, ObjectRef part, Message<> message);

    RayHit hit;
};

}  // namespace sl
