#include "flow/ProfileKeys.hpp"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(ProfileKeys, NumbersInsideKeysArePlainDecimal) {
    EXPECT_EQ(profile::weaponIsUnlock(0), "WeaponIsUnlock0");
    EXPECT_EQ(profile::weaponIsUnlock(12), "WeaponIsUnlock12");
    EXPECT_EQ(profile::skinIsUnlock(3, 2), "3SkinIsUnlock2");
    EXPECT_EQ(profile::skinIsUnlock(10, 11), "10SkinIsUnlock11");
    EXPECT_EQ(profile::selectedSkin(3), "3SelectedSkin");
    EXPECT_EQ(profile::dailyRewardsDayClaimed(0), "DailyRewardsDay0Claimed");
    EXPECT_EQ(profile::dailyRewardsDayClaimed(6), "DailyRewardsDay6Claimed");
}

TEST(ProfileKeys, FreshProfileReadsTheTableDefaults) {
    MemoryPrefStore prefs;
    EXPECT_EQ(profile::get(prefs, profile::Cash), 0);
    EXPECT_EQ(profile::get(prefs, profile::Level), 0);
    EXPECT_EQ(profile::get(prefs, profile::Unlock), 0);
    EXPECT_FLOAT_EQ(profile::get(prefs, profile::Senstivity), 2.0f);
    EXPECT_FLOAT_EQ(profile::get(prefs, profile::musicvolume), 0.0f);
    EXPECT_EQ(profile::get(prefs, profile::PlayerName), "");
    EXPECT_FALSE(profile::exists(prefs, profile::AutoShoot));
}

TEST(ProfileKeys, AddReadsThenWrites) {
    MemoryPrefStore prefs;
    profile::add(prefs, profile::Cash, 120);
    profile::add(prefs, profile::Cash, -20);
    EXPECT_EQ(profile::get(prefs, profile::Cash), 100);
}

}  // namespace
}  // namespace sl
