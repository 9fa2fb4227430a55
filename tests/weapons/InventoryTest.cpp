// Which weapon the inventory shows: the equipped one first, the one shown is the one put away,
// and none while the player climbs.

#include <gtest/gtest.h>

#include "WeaponRig.hpp"

namespace sl {
namespace {

class InventoryTest : public test::WeaponRig {
protected:
    /// `count` weapon models that only note what they hear, the last an empty-handed one.
    void models(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& model = part("Weapon" + std::to_string(i), camera_);
            heard_.push_back(&engine_.addBehaviour<test::WeaponMessages>(model));
            selector_->Weapons.push_back(model.ref());
        }
    }
    /// Which models are active, as a string of 0 and 1.
    std::string shown() const {
        std::string out;
        for (const ObjectRef& w : selector_->Weapons)
            out += w->activeSelf() ? '1' : '0';
        return out;
    }
    std::vector<std::string>& heard(int i) { return heard_[static_cast<std::size_t>(i)]->heard; }

    std::vector<test::WeaponMessages*> heard_;
};

struct EquippedCase {
    const char* label;
    int stored;  ///< "Weapon"; -1 leaves it absent
    const char* shown;
};

class Equipped : public InventoryTest, public ::testing::WithParamInterface<EquippedCase> {};

TEST_P(Equipped, TheStoredWeaponIsShownFirst) {
    if (GetParam().stored >= 0) prefs_.setInt("Weapon", GetParam().stored);
    models(3);
    begin();
    EXPECT_EQ(shown(), "000") << "every weapon is put away when the inventory is created";
    frames(7);
    EXPECT_EQ(shown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(StoredWeapon, Equipped,
                         ::testing::Values(EquippedCase{"absent", -1, "100"}, EquippedCase{"second", 1, "010"},
                                           EquippedCase{"third", 2, "001"}, EquippedCase{"beyond_the_list", 7, "100"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(InventoryTest, TheWeaponPutAwayIsTheOneShown) {
    models(3);
    begin();
    frames(7);
    selector_->selectWeapon(1);
    frames(7);
    selector_->selectWeapon(2);
    frames(7);
    EXPECT_EQ(shown(), "001");
    EXPECT_EQ(selector_->shownWeapon(), 2);
    selector_->SwitchWeapon(0);
    EXPECT_EQ(shown(), "100") << "an immediate switch";

    const std::vector<std::string> drawnAndPutAway{"doNormal", "doRetract"};
    EXPECT_EQ(heard(0), (std::vector<std::string>{"doNormal", "doRetract", "doNormal"}));
    EXPECT_EQ(heard(1), drawnAndPutAway);
    EXPECT_EQ(heard(2), drawnAndPutAway);
}

TEST_F(InventoryTest, ClimbingHidesTheWeaponAndLeavingTheLadderShowsItAgain) {
    prefs_.setInt("Weapon", 1);
    models(2);
    begin();
    frames(7);

    body_->climbladder = true;
    frames(10);
    EXPECT_EQ(shown(), "00");
    EXPECT_EQ(heard(1), (std::vector<std::string>{"doNormal", "doRetract"}));

    body_->climbladder = false;
    frames(10);
    EXPECT_EQ(shown(), "01");
    EXPECT_EQ(heard(1), (std::vector<std::string>{"doNormal", "doRetract", "doNormal"}));

    // Off the ladder again within the hiding: the weapon comes back once it is hidden.
    body_->climbladder = true;
    frames(2);
    body_->climbladder = false;
    frames(20);
    EXPECT_EQ(shown(), "01");
}

TEST_F(InventoryTest, EmptyHandsCannotFireAndBreakNothing) {
    genericShooter& pistol = gun<genericShooter>("Pistol");
    models(1);
    wall(10.0f);
    drawn();
    selector_->SwitchWeapon(1);
    input().setAxis(inputs::Fire1, 1.0f);
    frames(20);
    EXPECT_EQ(shown(), "01");
    EXPECT_EQ(pistol.currentammo, 20);
}

}  // namespace
}  // namespace sl
