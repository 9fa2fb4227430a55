/*
 * Checks how settings are named, defaulted and bounded in the stored profile. Most tests put a raw
 * value into an in-memory store, read it through the typed key, then write through the key and
 * look at the raw value again. That way reading and writing are tested separately: a bad value
 * already in the store is corrected on reading, and a bad value being written never gets there.
 */
#include "flow/ProfileKeys.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace sl {
namespace {

// Stored profiles are found again by these exact texts. In the skin keys the first number leads
// and the second ends the key, so (3, 2) and (2, 3) stay different.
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
    // Existence is separate from the default: a read always yields some value, so it cannot tell
    // an absent key from a stored one.
    EXPECT_FALSE(profile::exists(prefs, profile::AutoShoot));
}

// The amount may be negative: 0 + 120 - 20 leaves 100.
TEST(ProfileKeys, AddReadsThenWrites) {
    MemoryPrefStore prefs;
    profile::add(prefs, profile::Cash, 120);
    profile::add(prefs, profile::Cash, -20);
    EXPECT_EQ(profile::get(prefs, profile::Cash), 100);
}

// One stored number for a ranged setting and the number a reader must get for it.
struct RangeCase {
    const char* label;
    // Points at the key, so one table can cover settings with different ranges; the key has to
    // outlive the cases.
    const profile::RangeKey* key;
    std::optional<float> stored;  ///< what the profile file holds; nothing: the key is absent
    float read;
};

class RangeSetting : public ::testing::TestWithParam<RangeCase> {};

// A hand-edited profile, or one from a release whose range was wider, never reaches the game
// outside the range, and what a reader gets back from a write is what it reads later.
TEST_P(RangeSetting, ReadsClampedAndWritesClamped) {
    const RangeCase& c = GetParam();
    MemoryPrefStore prefs;
    // Goes straight to the store, past the clamping of profile::set, to plant a value outside the
    // range.
    if (c.stored) prefs.setFloat(std::string(c.key->name), *c.stored);
    EXPECT_FLOAT_EQ(profile::get(prefs, *c.key), c.read);
    if (!c.stored) return;
    profile::set(prefs, *c.key, *c.stored);
    // Reads the raw number, since a read through the key would clamp it again and hide an
    // unclamped write. The fallback of -1 lies outside the ranges, so a missing key fails too.
    EXPECT_FLOAT_EQ(prefs.getFloat(std::string(c.key->name), -1.0f), c.read) << "the write is not clamped";
}

// A field of view of 20 reads as 60 and 170 as 100, the nearest end. NaN has no nearest end, as
// its comparisons with both ends are false, so it reads as the default of 65. An absent key gives
// the default as well.
INSTANTIATE_TEST_SUITE_P(Cases, RangeSetting,
                         ::testing::Values(RangeCase{"fov_absent", &profile::FieldOfView, std::nullopt, 65.0f},
                                           RangeCase{"fov_inside", &profile::FieldOfView, 90.0f, 90.0f},
                                           RangeCase{"fov_below", &profile::FieldOfView, 20.0f, 60.0f},
                                           RangeCase{"fov_above", &profile::FieldOfView, 170.0f, 100.0f},
                                           RangeCase{"fov_nan", &profile::FieldOfView,
                                                     std::numeric_limits<float>::quiet_NaN(), 65.0f},
                                           RangeCase{"scale_absent", &profile::RenderScale, std::nullopt, 100.0f},
                                           RangeCase{"scale_below", &profile::RenderScale, 10.0f, 50.0f},
                                           RangeCase{"scale_above", &profile::RenderScale, 400.0f, 100.0f},
                                           RangeCase{"pad_absent", &profile::PadSensitivity, std::nullopt, 2.0f},
                                           RangeCase{"pad_below", &profile::PadSensitivity, 0.0f, 0.5f},
                                           RangeCase{"mouse_absent", &profile::Senstivity, std::nullopt, 2.0f},
                                           RangeCase{"mouse_above", &profile::Senstivity, 9.0f, 6.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ProfileKeys, SwitchesReadTheirDefaultUntilWrittenAndAnyNonZeroNumberAsOn) {
    MemoryPrefStore prefs;
    EXPECT_FALSE(profile::get(prefs, profile::InvertLook));
    EXPECT_FALSE(profile::get(prefs, profile::Fullscreen));
    EXPECT_TRUE(profile::get(prefs, profile::VSync));
    profile::set(prefs, profile::VSync, false);
    // The fallback of -1 is neither 0 nor 1, so it would reveal a switch that was not written.
    EXPECT_EQ(prefs.getInt("VSync", -1), 0);
    EXPECT_FALSE(profile::get(prefs, profile::VSync));
    profile::set(prefs, profile::InvertLook, true);
    EXPECT_EQ(prefs.getInt("InvertLook", -1), 1);
    prefs.setInt("Fullscreen", 7);
    EXPECT_TRUE(profile::get(prefs, profile::Fullscreen));
}

// One stored number for a setting with a fixed set of choices and the choice a reader must get for
// it.
struct ChoiceCase {
    const char* label;
    std::optional<std::int32_t> stored;  ///< nothing: the key is absent
    std::int32_t read;
};

class ChoiceSettingKey : public ::testing::TestWithParam<ChoiceCase> {};

// Choices have no nearest end: a number outside them (a hand-edited file, a release with more
// choices) reads as the default, and a write of one stores the default.
TEST_P(ChoiceSettingKey, ReadsAChoiceOrTheDefaultAndWritesTheSame) {
    const ChoiceCase& c = GetParam();
    MemoryPrefStore prefs;
    if (c.stored) prefs.setInt("Difficulty", *c.stored);
    EXPECT_EQ(profile::get(prefs, profile::Difficulty), c.read);
    if (!c.stored) return;
    profile::set(prefs, profile::Difficulty, *c.stored);
    // -9 is no expected result, so a key that was never written cannot pass.
    EXPECT_EQ(prefs.getInt("Difficulty", -9), c.read) << "the write stores no choice";
}

// 3 lies just past the last choice and reads as the default 1; clamping would have given 2. The
// labels become test names, which is why they use underscores instead of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ChoiceSettingKey,
                         ::testing::Values(ChoiceCase{"absent", std::nullopt, 1}, ChoiceCase{"easy", 0, 0},
                                           ChoiceCase{"hard", 2, 2}, ChoiceCase{"past_the_last", 3, 1},
                                           ChoiceCase{"negative", -1, 1},
                                           ChoiceCase{"huge", std::numeric_limits<std::int32_t>::max(), 1}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
