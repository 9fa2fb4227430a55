// The weapon shop and its skin row on a small shop scene of five weapons: buying at the price and
// refused below it, stepping round the list, the weapon that is not sold, ownership by the key's
// existence, equipping, the skin row's damage badge, the previewed skin that must not outlive the
// shop, the chosen skins worn from the menu's start, the free weapon and skin paid by a completed
// rewarded video, and faults in the skin file reported with the file and the JSON path.

#include "menus/Weapon_Manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "GameAssets.hpp"
#include "GameClasses.hpp"
#include "menus/SkinsHandler.hpp"
#include "menus/WeaponsSkin.hpp"
#include "platform/PlatformAssets.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/os/Reachability.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/render/Material.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiScrollbar.hpp"
#include "platform/ui/UiSlider.hpp"
#include "platform/ui/UiText.hpp"
#include "services/AdsCall.hpp"
#include "support/GameSceneTest.hpp"
#include "support/ScratchFiles.hpp"

namespace sl {
namespace {

// Built from the test data directory by going up one level, so the shop's content sits beside the
// menu tests. SkinFileFaults also copies its materials file from here.
const std::filesystem::path kShopContent =
    std::filesystem::path(STRIKELINE_TEST_DATA) / ".." / "menus" / "data" / "shop";
constexpr const char* kStore = "Canvas/Store";
// Lies under kStore, so hiding the store hides everything in the panel as well. Checks made while
// the store may be hidden have to use on() rather than shown().
constexpr const char* kPanel = "Canvas/Store/WeaponPanel";

/// The shop scene on a headless engine with a fresh profile. Its weapons have damage 40, 10, 20,
/// 30, 50 and prices 0, 1000, 500, 700, 900; each has the skins factory, red, blue; weapon 3 is
/// listed as having no skins.
class ShopScene : public test::GameSceneTest {
protected:
    ShopScene() : test::GameSceneTest(kShopContent) {}

    /// Loads the shop scene and runs its first frame, as each menu start does.
    void open() { load(0); }
    // Looked up anew on each call, because a test may call open() twice and a reference kept from
    // the first scene would not follow the reload. The result is dereferenced unchecked, so open()
    // has to come first.
    Weapon_Manager& shop() { return *Weapon_Manager::Instance(); }
    SkinsHandler& skins() { return *engine_.findFirst<SkinsHandler>(); }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    /// Switched on itself, whether or not a hidden panel holds it.
    bool on(const std::string& path) { return object(path).activeSelf(); }
    // The component is dereferenced unchecked: a path to an object without a UiText breaks the
    // test run instead of failing an expectation.
    std::string text(const std::string& path) { return object(path).getComponent<UiText>()->text(); }
    float bar(const std::string& path) { return object(path).getComponent<UiSlider>()->value(); }
    /// The texture weapon `w` wears, the same on both of its materials.
    std::string worn(int w) {
        // Asset names are put together from the weapon number, so weapon 2 is read from
        // weapon2_standard and weapon2_mobile.
        const auto standard = content_.assets().find<Material>("weapon" + std::to_string(w) + "_standard");
        const auto mobile = content_.assets().find<Material>("weapon" + std::to_string(w) + "_mobile");
        // Every call doubles as a check that a skin change reached both materials. A mismatch is
        // recorded as a failure but does not stop the helper, which goes on to return the standard
        // material's texture.
        EXPECT_EQ(standard->mainTexture(), mobile->mainTexture()) << "weapon " << w;
        return standard->mainTexture() ? standard->mainTexture()->name : "";
    }
    // Looks only for the key and ignores its value, the same rule that OwnershipValue checks on
    // the shop's side.
    bool ownsWeapon(int w) { return prefs_.hasKey("WeaponIsUnlock" + std::to_string(w)); }
    // The weapon number leads the key and the skin number ends it: skin 1 of weapon 2 is
    // "2SkinIsUnlock1".
    bool ownsSkin(int w, int s) { return prefs_.hasKey(std::to_string(w) + "SkinIsUnlock" + std::to_string(s)); }
    int cash() { return prefs_.getInt("Cash", 0); }
    /// The lock marker of weapon button `w`.
    bool weaponLock(int w) { return on("Canvas/Store/List/Weapon" + std::to_string(w) + "/Lock"); }
    /// The lock marker of skin slot `s`.
    bool skinLock(int s) { return on(std::string(kPanel) + "/Skins/Slot" + std::to_string(s) + "/Lock"); }
};

TEST_F(ShopScene, AFirstStartOwnsAndShowsWeaponZeroInItsFactorySkin) {
    open();
    EXPECT_TRUE(ownsWeapon(0));
    EXPECT_EQ(shop().currentWeapon, 0);
    EXPECT_TRUE(shown("Models/Model0"));
    EXPECT_FALSE(shown("Models/Model1"));
    EXPECT_TRUE(shown(std::string(kPanel) + "/Equip"));
    EXPECT_FALSE(shown(std::string(kPanel) + "/Buy"));
    EXPECT_FALSE(weaponLock(0));
    for (int w = 1; w < 5; ++w)
        EXPECT_TRUE(weaponLock(w)) << w;
    // These numbers are given their factory skin at the first start. 6, 8 and 11 lie beyond the
    // scene's five weapons, so the gift does not depend on which weapons the scene holds.
    for (const int w : {0, 1, 3, 4, 6, 8, 11})
        EXPECT_TRUE(ownsSkin(w, 0)) << w;
    // Weapon 2 is the gap in that list: it is in the scene, yet no key is written for its factory
    // skin.
    EXPECT_FALSE(ownsSkin(2, 0));
    // The default of -1 tells a missing key from a stored 0, so this passes only if the choice was
    // really written.
    EXPECT_EQ(prefs_.getInt("0SelectedSkin", -1), 0);
    EXPECT_EQ(worn(0), "factory");
    EXPECT_EQ(text(std::string(kPanel) + "/Name"), "Gun 0");
    EXPECT_EQ(text(std::string(kPanel) + "/DamageValue"), "40");
}

struct Purchase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* label;
    int cash;
    bool bought;
};

class Buying : public ShopScene, public ::testing::WithParamInterface<Purchase> {};

TEST_P(Buying, SucceedsAtThePriceAndOpensTheCashPanelBelowIt) {
    const Purchase& c = GetParam();
    // Stored before the scene starts, so the shop finds the balance whether it reads it at its
    // start or at the sale.
    prefs_.setInt("Cash", c.cash);
    open();
    shop().CustomSelect(1);  // price 1000
    shop().BuyWeapon();
    EXPECT_EQ(ownsWeapon(1), c.bought);
    // Exactly 1000 leaves 0 and 5000 leaves 4000, while a refused 999 stays 999: nothing is taken
    // in part.
    EXPECT_EQ(cash(), c.bought ? c.cash - 1000 : c.cash);
    EXPECT_EQ(shown("Canvas/NotEnoughCash"), !c.bought);
    // The store and the cash panel take each other's place: a refusal hides the store, a purchase
    // leaves it open.
    EXPECT_EQ(shown(kStore), c.bought);
    // A purchase shows the equip control and takes the price and lock away; it does not equip.
    EXPECT_EQ(on(std::string(kPanel) + "/Equip"), c.bought);
    // Read with on(), since after a refusal the store is hidden and shown() would be false
    // whatever the state of the price.
    EXPECT_EQ(on(std::string(kPanel) + "/PriceParent"), !c.bought);
    EXPECT_EQ(weaponLock(1), !c.bought);
    // The default equals weapon 0, so a missing key and a stored 0 both count as weapon 1 not
    // being equipped.
    EXPECT_EQ(prefs_.getInt("Weapon", 0), 0);
    if (!c.bought) {
        // Clicks the real button, so the scene's wiring is tested too: the refusal panel must
        // close and the weapon panel must be visible again.
        object("Canvas/NotEnoughCash/Ok").getComponent<UiButton>()->click();
        EXPECT_FALSE(shown("Canvas/NotEnoughCash"));
        EXPECT_TRUE(shown(kPanel));
    }
}

// 1000 and 999 sit on either side of the price of weapon 1, which pins the comparison: having
// exactly the price is enough.
INSTANTIATE_TEST_SUITE_P(Cases, Buying,
                         ::testing::Values(Purchase{"exactly_the_price", 1000, true}, Purchase{"one_short", 999, false},
                                           Purchase{"penniless", 0, false}, Purchase{"more_than_enough", 5000, true}),
                         [](const auto& info) { return std::string(info.param.label); });

struct Step {
    const char* label;
    int from;
    bool next;
    int to;
};

class Stepping : public ShopScene, public ::testing::WithParamInterface<Step> {};

TEST_P(Stepping, WrapsAtBothEndsAndShowsOnlyTheNewModel) {
    const Step& c = GetParam();
    open();
    shop().CustomSelect(c.from);
    c.next ? shop().NextWeapon() : shop().PreviousWeapon();
    EXPECT_EQ(shop().currentWeapon, c.to);
    // Looks at all five models, not just the new one, so an old model left switched on is caught.
    for (int w = 0; w < 5; ++w)
        EXPECT_EQ(shown("Models/Model" + std::to_string(w)), w == c.to) << w;
    EXPECT_EQ(text(std::string(kPanel) + "/Name"), "Gun " + std::to_string(c.to));
}

// With five weapons, next from 4 gives 0 and previous from 0 gives 4. The two inside steps show
// that wrapping happens only at the ends.
INSTANTIATE_TEST_SUITE_P(Cases, Stepping,
                         ::testing::Values(Step{"next_from_the_last", 4, true, 0},
                                           Step{"previous_from_the_first", 0, false, 4},
                                           Step{"next_inside", 1, true, 2}, Step{"previous_inside", 3, false, 2}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ShopScene, WeaponFourIsNeitherSoldNorGivenForAVideo) {
    // Enough for every weapon in the scene, so a missing buy button cannot be put down to a lack
    // of cash.
    prefs_.setInt("Cash", 5000);
    open();
    // Weapon 2 comes second on purpose: it proves that the controls hidden for weapon 4 are
    // switched on again for the next weapon.
    for (const int w : {4, 2}) {
        SCOPED_TRACE(w);
        shop().CustomSelect(w);
        const bool offered = w != 4;
        EXPECT_EQ(shown(std::string(kPanel) + "/PriceParent"), offered);
        EXPECT_EQ(shown(std::string(kPanel) + "/Buy"), offered);
        EXPECT_EQ(shown(std::string(kPanel) + "/Free"), offered);
        EXPECT_FALSE(shown(std::string(kPanel) + "/Equip"));
        EXPECT_TRUE(weaponLock(w));
    }
}

class OwnershipValue : public ShopScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(OwnershipValue, AnyValueOfTheKeyMakesTheWeaponOwned) {
    prefs_.setString("WeaponIsUnlock3", GetParam());
    open();
    EXPECT_FALSE(weaponLock(3));
    // The shop starts on weapon 0 as no weapon has been equipped, so three steps reach weapon 3.
    // Going there by stepping also covers the path that CustomSelect would skip.
    shop().NextWeapon();
    shop().NextWeapon();
    shop().NextWeapon();
    EXPECT_TRUE(shown(std::string(kPanel) + "/Equip"));
    EXPECT_FALSE(shown(std::string(kPanel) + "/Buy"));
}

// "Locked" and "0" count as owned too, so code that wants to take a weapon away has to delete the
// key; overwriting it is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, OwnershipValue, ::testing::Values("Unlocked", "", "0", "Locked"));

TEST_F(ShopScene, EquippingWritesTheWeaponAndTheNextMenuShowsIt) {
    prefs_.setString("WeaponIsUnlock2", "Unlocked");
    open();
    shop().CustomSelect(2);
    // Stores the weapon now shown under "Weapon" and closes the store. The weapon is made owned
    // beforehand, so this is the ordinary path to equipping.
    shop()._Equiped();
    EXPECT_EQ(prefs_.getInt("Weapon", -1), 2);
    EXPECT_FALSE(shown(kStore));
    // Loads the scene again over the same profile, so the second start can know about weapon 2
    // only from what was stored.
    open();
    EXPECT_EQ(shop().currentWeapon, 2);
    EXPECT_TRUE(shown("Models/Model2"));
    EXPECT_FALSE(shown("Models/Model0"));
}

struct Badge {
    int skin;
    // The bar and the number follow different rules: for skin 2 the bar shows 40 + 50 = 90 while
    // the number shows 40 * 2 = 80. They agree only for the other skins.
    float bar;
    const char* number;
};

class DamageBadge : public ShopScene, public ::testing::WithParamInterface<Badge> {};

TEST_P(DamageBadge, SkinTwoRaisesTheBarByFiftyAndDoublesTheNumber) {
    open();  // weapon 0, damage 40
    // Skins 1 and 2 are not owned in a fresh profile, so the badge already changes on a preview,
    // before anything is bought.
    skins().SelectSkin(GetParam().skin);
    // Exact comparison of floats is fine here, as small whole numbers are represented exactly.
    EXPECT_EQ(bar(std::string(kPanel) + "/Damage"), GetParam().bar);
    EXPECT_EQ(text(std::string(kPanel) + "/DamageValue"), GetParam().number);
    // Only the display changes: the grip and range keep theirs.
    EXPECT_EQ(text(std::string(kPanel) + "/GripValue"), "70");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamageBadge,
                         ::testing::Values(Badge{2, 90.0f, "80"}, Badge{1, 40.0f, "40"}, Badge{0, 40.0f, "40"}));

TEST_F(ShopScene, APreviewedSkinNotOwnedGoesWhenTheWeaponIsEquipped) {
    prefs_.setString("0SkinIsUnlock1", "Unlocked");
    open();
    skins().SelectSkin(1);  // owned: chosen
    skins().SelectSkin(2);  // not owned: only previewed
    EXPECT_EQ(worn(0), "blue");
    EXPECT_TRUE(shown(std::string(kPanel) + "/BuySkin"));
    EXPECT_TRUE(skinLock(2));
    // The preview must not touch the stored choice: blue is on the weapon while the profile still
    // holds 1, and that value is what the shop goes back to.
    EXPECT_EQ(prefs_.getInt("0SelectedSkin", -1), 1);
    shop()._Equiped();
    // Red is skin 1, the last one chosen while owned. Factory here would mean that equipping
    // resets the skin instead of restoring the choice.
    EXPECT_EQ(worn(0), "red");
    EXPECT_FALSE(shown(std::string(kPanel) + "/BuySkin"));
}

TEST_F(ShopScene, AWeaponWithoutSkinsShowsNoSkinButtonsAndEquipsInTheSkinItWears) {
    prefs_.setString("WeaponIsUnlock3", "Unlocked");
    open();
    shop().CustomSelect(3);
    for (int s = 0; s < 3; ++s)
        EXPECT_FALSE(shown(std::string(kPanel) + "/Skins/Slot" + std::to_string(s) + "/Skin")) << s;
    // Puts a texture on by hand that the shop did not choose, so the check after equipping can
    // tell "left alone" from "reset to factory". Both materials are set because worn() compares
    // them.
    content_.assets().find<Material>("weapon3_standard")->setMainTexture(content_.assets().find<const Texture>("red"));
    content_.assets().find<Material>("weapon3_mobile")->setMainTexture(content_.assets().find<const Texture>("red"));
    shop()._Equiped();
    EXPECT_EQ(worn(3), "red");
    // A weapon with skins shows one button per skin.
    shop().OpenParent();
    // Weapon 1 is not owned, yet its skin buttons show. Coming after weapon 3, it also proves that
    // the hidden slots are switched on again.
    shop().CustomSelect(1);
    for (int s = 0; s < 3; ++s)
        EXPECT_TRUE(shown(std::string(kPanel) + "/Skins/Slot" + std::to_string(s) + "/Skin")) << s;
}

/// How the shop leaves the screen while a skin that is not owned is previewed.
enum class Leave { CloseParent, Equip, PanelHidden, NotEnoughCash };

// Two weapons are left in a preview, so putting back only the one on display is not enough to
// pass.
class LeavingTheShop : public ShopScene, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeavingTheShop, PutsEveryWeaponBackInItsOwnedChosenSkin) {
    // Only the skin of weapon 1 is owned, not the weapon itself: its chosen skin has to come back
    // all the same.
    prefs_.setString("1SkinIsUnlock1", "Unlocked");
    prefs_.setInt("1SelectedSkin", 1);
    prefs_.setString("WeaponIsUnlock2", "Unlocked");
    open();
    // Weapon 1 previews blue (not owned), then weapon 2 previews red (not owned) and stays shown.
    shop().CustomSelect(1);
    skins().SelectSkin(2);
    shop().CustomSelect(2);
    skins().SelectSkin(1);
    // Assertions that stop the test: without both previews in place, the checks after leaving
    // would pass without proving anything.
    ASSERT_EQ(worn(1), "blue");
    ASSERT_EQ(worn(2), "red");
    switch (GetParam()) {
        case Leave::CloseParent: shop().CloseParent(); break;
        case Leave::Equip: shop()._Equiped(); break;
        // Switches the object off without calling any shop method, so the restoring must also
        // happen when something else hides the store.
        case Leave::PanelHidden: object(kStore).setActive(false); break;
        case Leave::NotEnoughCash:
            // Moves on to a third weapon before the refusal, so neither previewed weapon is the
            // selected one when the store disappears.
            shop().CustomSelect(3);  // price 700, with no cash
            shop().BuyWeapon();
            ASSERT_TRUE(shown("Canvas/NotEnoughCash"));
            break;
    }
    // Gives the shop one frame, so the skins may be put back during the call or in the update
    // after it.
    frames(1);
    EXPECT_EQ(worn(1), "red");
    // No skin was ever chosen for weapon 2, so it falls back to factory.
    EXPECT_EQ(worn(2), "factory");
    EXPECT_EQ(worn(0), "factory");
    EXPECT_FALSE(shown(std::string(kPanel) + "/BuySkin"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingTheShop,
                         ::testing::Values(Leave::CloseParent, Leave::Equip, Leave::PanelHidden, Leave::NotEnoughCash));

struct Restore {
    const char* label;
    int selected;    ///< the "SelectedSkin" of weapon 1, the equipped one
    bool skinOwned;  ///< whether that skin's key exists
    const char* worn;
};

class ChosenSkinAtStart : public ShopScene, public ::testing::WithParamInterface<Restore> {};

TEST_P(ChosenSkinAtStart, IsWornByTheEquippedWeaponWhenOwned) {
    const Restore& c = GetParam();
    prefs_.setString("WeaponIsUnlock1", "Unlocked");
    prefs_.setInt("Weapon", 1);
    prefs_.setInt("1SelectedSkin", c.selected);
    // The key is written even for skins 7 and -1, as "1SkinIsUnlock7" and "1SkinIsUnlock-1".
    // Ownership then holds for both, and only a range check on the stored number can lead to
    // factory.
    if (c.skinOwned) prefs_.setString("1SkinIsUnlock" + std::to_string(c.selected), "Unlocked");
    // Another weapon's choice is worn too: the level may hand the player any owned weapon.
    prefs_.setString("2SkinIsUnlock1", "Unlocked");
    prefs_.setInt("2SelectedSkin", 1);
    open();
    EXPECT_EQ(worn(1), std::string(c.worn));
    EXPECT_EQ(worn(2), "red");
    EXPECT_EQ(worn(0), "factory");
    EXPECT_FALSE(shown(std::string(kPanel) + "/BuySkin"));
}

// Skins run from 0 to 2, so 7 and -1 lie outside the list on either side. An unusable stored
// choice ends in factory, not in a fault at the start of the menu.
INSTANTIATE_TEST_SUITE_P(Cases, ChosenSkinAtStart,
                         ::testing::Values(Restore{"owned", 2, true, "blue"}, Restore{"not_owned", 2, false, "factory"},
                                           Restore{"no_such_skin", 7, true, "factory"},
                                           Restore{"negative", -1, true, "factory"}),
                         [](const auto& info) { return std::string(info.param.label); });

/// The machine's network answer forced for a test.
class ForcedNetwork {
public:
    explicit ForcedNetwork(bool online) { Reachability::force(online); }
    // Lifts the forced answer even when a failed assertion leaves the test early; otherwise it
    // would carry over into later tests of the same process.
    ~ForcedNetwork() { Reachability::force(std::nullopt); }
};

TEST_F(ShopScene, ACompletedVideoPaysTheFreeWeaponAndTheSkinThatAskedForIt) {
    // Has to be a named variable: a temporary would be destroyed at the end of this line and lift
    // the forced answer before the video is asked for.
    ForcedNetwork online(true);
    open();
    shop().CustomSelect(2);
    shop().BuyForAds();
    EXPECT_TRUE(shop().getFreeWeapon);
    // Called by hand in place of a finished video. It carries no word of what was asked for, so
    // the shop has to rely on the flag set by BuyForAds.
    AdsCall::Instance()->OnCompleteRewarded();
    EXPECT_TRUE(ownsWeapon(2));
    // The flag is cleared once paid; left set, the next completed video would give away whichever
    // weapon was selected then.
    EXPECT_FALSE(shop().getFreeWeapon);
    EXPECT_TRUE(shown(std::string(kPanel) + "/Equip"));

    skins().SelectSkin(1);
    // Asks for the selected skin, so SelectSkin has to come first. The weapon's request is already
    // settled, which leaves the skin as the only one waiting.
    skins().ShowRewardedSkin();
    AdsCall::Instance()->OnCompleteRewarded();
    EXPECT_TRUE(ownsSkin(2, 1));
    EXPECT_FALSE(skins().siSkinsRewarded);
    EXPECT_FALSE(skinLock(1));
    EXPECT_FALSE(shown(std::string(kPanel) + "/BuySkin"));
    // The earned skin is the chosen one: it is what the weapon wears once the shop closes.
    shop().CloseParent();
    frames(1);
    EXPECT_EQ(worn(2), "red");

    // A video nobody in the shop asked for pays neither.
    shop().OpenParent();
    shop().CustomSelect(3);
    skins().SelectSkin(2);
    // Weapon 3 and skin slot 2 are selected but nothing was asked for. Both earlier requests were
    // used up, so selection alone must not earn a reward.
    AdsCall::Instance()->OnCompleteRewarded();
    EXPECT_FALSE(ownsWeapon(3));
    EXPECT_FALSE(ownsSkin(3, 2));
}

TEST_F(ShopScene, OfflineTheFreeWeaponIsNotRequested) {
    ForcedNetwork offline(false);
    open();
    shop().CustomSelect(2);
    shop().BuyForAds();
    EXPECT_FALSE(shop().getFreeWeapon);
    // Completes a video anyway, to show that the refused request left nothing behind that could
    // still be paid.
    AdsCall::Instance()->OnCompleteRewarded();
    EXPECT_FALSE(ownsWeapon(2));
}

TEST_F(ShopScene, TheHandHintGoesAtTheFirstScrollDownAndComesBackWithTheNextVisit) {
    open();
    auto& scrollbar = *object("Canvas/Store/Scrollbar").getComponent<UiScrollbar>();
    scrollbar.setValue(0.8f);
    EXPECT_TRUE(shown("Canvas/Store/Hand"));
    // The value falls as the list scrolls down. The hint stays at 0.8 and goes by 0.5, so the
    // limit lies between them.
    scrollbar.setValue(0.5f);
    EXPECT_FALSE(shown("Canvas/Store/Hand"));
    // Scrolling back up within the same visit must not bring the hint back, although 0.9 is above
    // the value at which it was still shown.
    scrollbar.setValue(0.9f);
    EXPECT_FALSE(shown("Canvas/Store/Hand"));
    shop().CloseParent();
    shop().OpenParent();
    scrollbar.setValue(0.95f);
    EXPECT_TRUE(shown("Canvas/Store/Hand"));
}

struct SkinFault {
    const char* label;
    // Pasted unquoted into the file as the value of "w", so it has to be a complete JSON object.
    // That is also why each expected path starts with /skins/w.
    const char* entry;  ///< the skin list "w" of the file
    Fault fault;
    // List positions count from 0: /skins/w/skins/1/skin is the texture of the second skin.
    const char* jsonPath;
};

// Needs no scene or engine: each case builds its own content directory and runs only the loading.
class SkinFileFaults : public ::testing::TestWithParam<SkinFault> {};

TEST_P(SkinFileFaults, AreReportedWithTheFileAndTheJsonPath) {
    const SkinFault& c = GetParam();
    test::ScratchDirectory root;
    std::filesystem::create_directories(root.path() / "scenes");
    std::filesystem::create_directories(root.path() / "render");
    std::filesystem::create_directories(root.path() / "weapons");
    test::writeBytes(root.path() / "scenes/build.json", R"({"scenes": ["unbuilt"]})");
    // The real materials are copied so that names such as weapon0_standard resolve, leaving the
    // skin entry as the only thing that can be at fault.
    std::filesystem::copy_file(kShopContent / "render/materials.json", root.path() / "render/materials.json");
    test::writeBytes(root.path() / "weapons/skins.json", std::string(R"({"skins": {"w": )") + c.entry + "}}");
    ClassRegistry classes;
    registerAllClasses(classes);
    ContentLibrary content(root.path(), classes);
    // Runs before the skins, which refer to materials by name, and outside the try block, so a
    // fault in the platform assets fails the test and is not mistaken for the expected one.
    loadPlatformAssets(content);
    try {
        loadWeaponsSkins(content);
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "the faulty skin file was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), c.fault) << e.what();
        EXPECT_EQ(e.jsonPath(), c.jsonPath) << e.what();
        EXPECT_NE(std::string(e.what()).find("weapons/skins.json"), std::string::npos) << e.what();
    }
}

// Each entry carries one fault among otherwise valid fields. The key "pirce" is one the loader
// knows, since that case expects WrongType and not UnknownField.
INSTANTIATE_TEST_SUITE_P(
    EachFault, SkinFileFaults,
    ::testing::Values(
        SkinFault{"unknown_field", R"({"skinz": []})", Fault::UnknownField, "/skins/w/skinz"},
        SkinFault{
            "unknown_texture",
            R"({"standardMat": "weapon0_standard", "mobileMat": "weapon0_mobile", "skins": [{"skin": "factory", "skinSprite": "factory"}, {"skin": "gold", "skinSprite": "red"}]})",
            Fault::MissingReference, "/skins/w/skins/1/skin"},
        SkinFault{"no_picture",
                  R"({"standardMat": "weapon0_standard", "mobileMat": "weapon0_mobile", "skins": [{"skin": "red"}]})",
                  Fault::MissingReference, "/skins/w/skins/0/skinSprite"},
        SkinFault{"unknown_material", R"({"standardMat": "weapon9_standard"})", Fault::MissingReference,
                  "/skins/w/standardMat"},
        SkinFault{"skins_without_a_material",
                  R"({"standardMat": "weapon0_standard", "skins": [{"skin": "red", "skinSprite": "red"}]})",
                  Fault::MissingReference, "/skins/w/mobileMat"},
        SkinFault{
            "price_not_a_number",
            R"({"standardMat": "weapon0_standard", "mobileMat": "weapon0_mobile", "skins": [{"pirce": "free", "skin": "red", "skinSprite": "red"}]})",
            Fault::WrongType, "/skins/w/skins/0/pirce"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
