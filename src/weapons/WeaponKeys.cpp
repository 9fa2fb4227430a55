/*
 * Turns weapon buttons into requests to the selector found on the same object. Number keys index
 * the owned list directly, while next and previous step through it from heading; both routes end
 * in pick, which either refuses or stores the index in asked_ and hands it to the selector.
 */
#include "weapons/WeaponKeys.hpp"

#include <algorithm>

#include "flow/ProfileKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputName.hpp"
#include "weapons/WeaponNames.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {

void WeaponKeys::describe(ClassBuilder<WeaponKeys>& c) {
    c.runtime("asked", &WeaponKeys::asked_);
    c.op(std::string(inputs::NextWeapon.name), &WeaponKeys::NextWeapon);
    c.op(std::string(inputs::PreviousWeapon.name), &WeaponKeys::PreviousWeapon);
}

void WeaponKeys::awake() {
    selector_ = gameObject().getComponent<weaponselector>();
}

std::vector<int> WeaponKeys::ownedWeapons() const {
    std::vector<int> owned;
    const weaponselector* selector = selector_.get();
    // Without a selector the list comes back empty, so number keys and cycling do nothing.
    if (!selector) return owned;
    for (int i = 0; i < static_cast<int>(selector->Weapons.size()); ++i)
        if (i != weapons::kEmptyHands && (i == 0 || prefs().hasKey(profile::weaponIsUnlock(i)))) owned.push_back(i);
    return owned;
}

void WeaponKeys::update() {
    // Without this reset heading would go on returning the old request after something else
    // changed the shown weapon.
    if (const weaponselector* selector = selector_.get(); selector && asked_ == selector->shownWeapon()) asked_ = -1;
    const VirtualInput& input = engine().input();
    if (input.getButtonDown(inputs::NextWeapon)) NextWeapon();
    if (input.getButtonDown(inputs::PreviousWeapon)) PreviousWeapon();
    for (std::size_t key = 0; key < inputs::kWeaponKeys.size(); ++key) {
        if (!input.getButtonDown(inputs::kWeaponKeys[key])) continue;
        const std::vector<int> owned = ownedWeapons();
        // Keys count owned weapons, not indices: with 0, 2 and 5 owned, key 2 picks 5 and key 3
        // does nothing.
        if (key < owned.size()) pick(owned[key]);
    }
}

void WeaponKeys::NextWeapon() {
    cycle(1);
}

void WeaponKeys::PreviousWeapon() {
    cycle(-1);
}

void WeaponKeys::cycle(int step) {
    const weaponselector* selector = selector_.get();
    const std::vector<int> owned = ownedWeapons();
    if (!selector || owned.empty()) return;
    const int from = heading();
    const auto at = std::find(owned.begin(), owned.end(), from);
    const int count = static_cast<int>(owned.size());
    // From a weapon that is not owned (the empty hands) the cycle starts at either end.
    const int position = at == owned.end() ? (step > 0 ? -1 : count) : static_cast<int>(at - owned.begin());
    // The second modulo wraps negative steps: with three owned, position 0 and step -1 give -1,
    // then 2, the last.
    pick(owned[static_cast<std::size_t>(((position + step) % count + count) % count)]);
}

int WeaponKeys::heading() const {
    // A switch still under way counts as done, so quick notches walk on instead of repeating it.
    if (asked_ >= 0) return asked_;
    const weaponselector* selector = selector_.get();
    return selector ? selector->shownWeapon() : 0;
}

void WeaponKeys::pick(int index) {
    weaponselector* selector = selector_.get();
    // The checks come before asked_ is written, so a refused press leaves heading unchanged.
    if (!selector || !selector->canswitch || selector->hideweapons || index == heading()) return;
    asked_ = index;
    selector->selectWeapon(index);
}

}  // namespace sl
