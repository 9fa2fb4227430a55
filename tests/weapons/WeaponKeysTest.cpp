// The number keys, the wheel and the bumpers switch only to owned weapons, never to the empty hands.

#include <gtest/gtest.h>

#include <vector>

#include "flow/ProfileKeys.hpp"
#include "platform/input/InputName.hpp"
#include "weapons/WeaponKeys.hpp"
#include "weapons/WeaponTestSupport.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {
namespace {

constexpr int kWeaponCount = 12;

struct KeysCase {
    const char* label;
    std::vector<int> unlocked;  ///< beside weapon 0
    std::vector<InputName> presses;
    int shown;
};

class WeaponKeysTest : public test::WeaponTest, public ::testing::WithParamInterface<KeysCase> {
protected:
    // The player stays inactive while the weapon list fills, and waking is left to start(), so a
    // test can first store which weapons are owned.
    WeaponKeysTest() {
        player_ = &engine_.createObject("Player");
        player_->setActive(false);
        selector_ = &engine_.addBehaviour<weaponselector>(*player_);
        for (int i = 0; i < kWeaponCount; ++i)
            selector_->Weapons.push_back(engine_.createObject("Weapon" + std::to_string(i), player_).ref());
        keys_ = &engine_.addBehaviour<WeaponKeys>(*player_);
    }
    void start() {
        player_->setActive(true);
        seconds(0.2);
    }
    /// Presses and lets go of `input`, a frame each.
    void tap(InputName input) {
        // The frame with the button up lets a second tap of the same input count as a new press. A
        // tap takes two frames, so two presses in a case come only 0.04 s apart.
        engine_.input().setButton(input, true);
        frames(1);
        engine_.input().setButton(input, false);
        frames(1);
    }

    GameObject* player_;
    weaponselector* selector_;
    WeaponKeys* keys_;
};

TEST_P(WeaponKeysTest, PickOwnedWeapons) {
    // Ownership is the key's presence; the value stored does not matter.
    for (int w : GetParam().unlocked)
        prefs_.setInt(profile::weaponIsUnlock(w), 0);
    start();
    for (InputName input : GetParam().presses)
        tap(input);
    seconds(0.3);
    EXPECT_EQ(selector_->shownWeapon(), GetParam().shown);
    // Exactly one model may be active: this catches an old weapon left out beside the new one,
    // which shownWeapon() alone would not show.
    for (int i = 0; i < kWeaponCount; ++i)
        EXPECT_EQ(selector_->Weapons[static_cast<std::size_t>(i)]->activeSelf(), i == GetParam().shown) << i;
}

using inputs::kWeaponKeys;
using inputs::NextWeapon;
using inputs::PreviousWeapon;

// Key n picks entry n of the owned weapons in ascending order, counted from 0. Owning 3 and 5
// gives 0, 3, 5, so key 1 picks 3, key 2 picks 5, and key 3 finds nothing and leaves 0 shown.
// Index 8 is the empty hands and does not count: with 8 and 9 owned, key 1 picks 9. Next and
// previous walk the same list and wrap at its ends.
INSTANTIATE_TEST_SUITE_P(
    Controls, WeaponKeysTest,
    ::testing::Values(KeysCase{"second_key_picks_the_second_owned", {3, 5}, {kWeaponKeys[1]}, 3},
                      KeysCase{"third_key", {3, 5}, {kWeaponKeys[2]}, 5},
                      KeysCase{"key_past_the_owned_ones", {3, 5}, {kWeaponKeys[3]}, 0},
                      KeysCase{"nothing_owned_but_the_first", {}, {kWeaponKeys[1], NextWeapon}, 0},
                      KeysCase{"empty_hands_skipped_by_keys", {8, 9}, {kWeaponKeys[1]}, 9},
                      KeysCase{"twelfth_key", {1, 2, 3, 4, 5, 6, 7, 9, 10, 11}, {kWeaponKeys[10]}, 11},
                      KeysCase{"next", {3, 5}, {NextWeapon}, 3},
                      KeysCase{"quick_next_next_walks_on", {3, 5}, {NextWeapon, NextWeapon}, 5},
                      KeysCase{"next_wraps_to_the_first", {3}, {NextWeapon, NextWeapon}, 0},
                      KeysCase{"previous_wraps_to_the_last", {3, 5}, {PreviousWeapon}, 5},
                      KeysCase{"cycle_skips_empty_hands", {7, 8}, {kWeaponKeys[1], NextWeapon}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// Shares the fixture but runs outside the table of cases, so GetParam() must not be called here.
TEST_F(WeaponKeysTest, NoSwitchWhileAReloadForbidsItOrThePlayerClimbs) {
    prefs_.setInt(profile::weaponIsUnlock(2), 1);
    start();
    selector_->canswitch = false;
    tap(NextWeapon);
    seconds(0.3);
    EXPECT_EQ(selector_->shownWeapon(), 0);
    selector_->canswitch = true;
    // The same press now works, so canswitch alone held it back. The refused press was also
    // dropped: counted late, it would make two steps through 0 and 2 and end on 0.
    tap(NextWeapon);
    seconds(0.3);
    EXPECT_EQ(selector_->shownWeapon(), 2);
    selector_->hideweapons = true;  // on a ladder
    tap(PreviousWeapon);
    seconds(0.3);
    EXPECT_EQ(selector_->shownWeapon(), 2);
}

}  // namespace
}  // namespace sl
