/*
 * Switches weapon objects on and off by their index in Weapons. retract tells the old weapon to go
 * away, ready activates the new one and tells it so, and previousWeapon remembers the result as
 * the starting point of the next switch. A switch runs either as a timed routine or at once. Apart
 * from that, update compares the wanted hidden state with the one last reached and starts a
 * routine to close the gap. awake has to run before start, which relies on every weapon being
 * hidden and on currentweapon being 0.
 */
#include "weapons/weaponselector.hpp"

#include <string>

#include "flow/GameManager.hpp"
#include "flow/ProfileKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneInstance.hpp"
#include "services/Analyticsmanager.hpp"
#include "weapons/WeaponNames.hpp"

namespace sl {
namespace {

constexpr double kSwitchSeconds = 0.1;
constexpr double kHideSeconds = 0.15;

// A switch that has put weapon `index` in the hands counts for the analytics, when a manager runs;
// the empty hands of a fallen player are no weapon drawn.
void reportDrawn(int index) {
    if (index == weapons::kEmptyHands) return;
    if (Analyticsmanager* analytics = Analyticsmanager::instance.get()) analytics->GunsTrackingGame(index);
}

}  // namespace

BehaviourRef<weaponselector> weaponselector::LocalInstance;

void weaponselector::describe(ClassBuilder<weaponselector>& c) {
    c.field("Weapons", &weaponselector::Weapons);
    c.runtime("previousWeapon", &weaponselector::previousWeapon);
    c.runtime("canswitch", &weaponselector::canswitch);
    c.runtime("hideweapons", &weaponselector::hideweapons);
    c.runtime("oldhideweapons", &weaponselector::oldhideweapons);
    c.runtime("currentammo", &weaponselector::currentammo);
    c.field("AIM", &weaponselector::AIM);
    c.field("crossHair", &weaponselector::crossHair);
    c.runtime("currentweapon", &weaponselector::currentweapon);
    c.runtime("i", &weaponselector::i);
    c.op("selectWeapon", &weaponselector::selectWeapon);
    c.op("SwitchWeapon", static_cast<void (weaponselector::*)(int)>(&weaponselector::SwitchWeapon));
    c.op("WeaponSwitch", &weaponselector::WeaponSwitch);
    c.op("Inventory", &weaponselector::Inventory);
    // The toggle has its own name: one operation name takes one kind of argument.
    c.op("SwitchWeaponToggle", static_cast<void (weaponselector::*)()>(&weaponselector::SwitchWeapon));
    c.op("showAIM", &weaponselector::showAIM);
    c.op("CurrentClipSize", &weaponselector::CurrentClipSize);
}

weaponselector* weaponselector::Instance() {
    return sceneInstance(LocalInstance, InstanceLookup::EveryAccess);
}

void weaponselector::awake() {
    for (const ObjectRef& w : Weapons)
        setActiveIfPresent(w, false);
    currentweapon = 0;
    canswitch = true;
}

void weaponselector::start() {
    // The weapon the player equipped in the shop, not always the first.
    const int equipped = profile::get(prefs(), profile::Weapon);
    // An index outside the list leaves currentweapon at the 0 that awake set: with 3 weapons, a
    // stored 3 shows weapon 0.
    if (equipped >= 0 && equipped < static_cast<int>(Weapons.size())) {
        currentweapon = equipped;
    } else {
        Log::error("weaponselector: the equipped weapon " + std::to_string(equipped) + " is not among the " +
                   std::to_string(Weapons.size()) + " weapons; showing weapon 0");
    }
    selectWeapon(currentweapon);
}

void weaponselector::update() {
    // Ladder mode hides the weapon; a sequence under way finishes before the next one starts.
    if (hideweapons == oldhideweapons || isRunning(hiding_)) return;
    // The routine sets oldhideweapons itself when it finishes. Until then the two flags still
    // differ, and only the isRunning test above keeps a second routine from starting on the next
    // frame.
    hiding_ = startRoutine(hideweapons ? hidecurrentWeapon(previousWeapon) : unhidecurrentWeapon(previousWeapon));
}

GameObject* weaponselector::weapon(int index) const {
    if (index >= 0 && index < static_cast<int>(Weapons.size())) return Weapons[static_cast<std::size_t>(index)].get();
    Log::error("weaponselector: no weapon " + std::to_string(index) + " among " + std::to_string(Weapons.size()));
    return nullptr;
}

void weaponselector::retract(int index) {
    if (GameObject* w = weapon(index)) engine().broadcastMessage(*w, messages::doRetract, Receiver::Optional);
}

void weaponselector::ready(int index) {
    GameObject* w = weapon(index);
    if (!w) return;
    // Activated first, so that the weapon is already on when the message goes out.
    w->setActive(true);
    engine().broadcastMessage(*w, messages::doNormal, Receiver::Optional);
}

void weaponselector::selectWeapon(int index) {
    startRoutine(selectSequence(index));
}

Routine weaponselector::selectSequence(int index) {
    retract(previousWeapon);
    co_await wait(kSwitchSeconds);
    // previousWeapon is read again after the wait. If weapon 0 was shown, selectWeapon(2) began
    // and SwitchWeapon(1) came within the 0.1 s, it is weapon 1 that gets hidden here before 2
    // appears.
    if (GameObject* shown = weapon(previousWeapon)) shown->setActive(false);
    // Must follow the hiding above: when index is the weapon already shown, the other order would
    // leave it switched off.
    ready(index);
    previousWeapon = index;
    reportDrawn(index);
}

void weaponselector::SwitchWeapon(int index) {
    retract(previousWeapon);
    // Clears the whole list, not just previousWeapon, so a weapon switched on by other means goes
    // too. The target is switched off as well, which is why ready comes after the loop.
    for (const ObjectRef& w : Weapons)
        setActiveIfPresent(w, false);
    ready(index);
    previousWeapon = index;
    reportDrawn(index);
}

void weaponselector::WeaponSwitch(int index) {
    SwitchWeapon(index);
}

void weaponselector::Inventory(int index) {
    SwitchWeapon(index);
    // The weapon has changed by now, so without a GameManager only the panel is left out.
    if (GameManager* manager = GameManager::Instance()) manager->EnableReference(0);
}

void weaponselector::SwitchWeapon() {
    // Goes by its own state and not by the weapon shown: with i at 0 it draws weapon 1, even if
    // weapon 3 was selected in between.
    if (i == 0) {
        SwitchWeapon(1);
        i = 1;
    } else if (i == 1) {
        SwitchWeapon(0);
        i = 0;
    }
    Log::debug(std::to_string(i));
}

Routine weaponselector::hidecurrentWeapon(int index) {
    retract(index);
    co_await wait(kHideSeconds);
    if (GameObject* w = weapon(index)) w->setActive(false);
    // What was done, not what is asked now: a climb left within the wait is seen and undone next.
    oldhideweapons = true;
}

// Neither this routine nor hidecurrentWeapon changes previousWeapon, so the weapon put away is the
// one that comes back.
Routine weaponselector::unhidecurrentWeapon(int index) {
    co_await wait(kHideSeconds);
    ready(index);
    oldhideweapons = false;
}

void weaponselector::showAIM(bool show) {
    setActiveIfPresent(AIM, show);
    setActiveIfPresent(crossHair, show);
}

void weaponselector::CurrentClipSize(int /*index*/) {}

}  // namespace sl
