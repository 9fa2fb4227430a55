// The shop in the real menu scene: a purchase made by taps lowers the header's balance, the
// equipped weapon and its chosen skin reach the gameplay scene, a skin only previewed does not,
// and rewarded videos on the house network pay the free weapon and the skin.

#include <gtest/gtest.h>

#include <string>

#include "AdNetworkSetup.hpp"
#include "flow/SceneIndex.hpp"
#include "menus/MenuManager.hpp"
#include "menus/MenuTestSupport.hpp"
#include "menus/SkinsHandler.hpp"
#include "menus/Weapon_Manager.hpp"
#include "platform/ads/SimulatedAdNetwork.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/os/Reachability.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "support/GameSceneTest.hpp"
#include "support/QuickAds.hpp"

namespace sl {
namespace {

constexpr int kAssaultRifle = 2;
constexpr int kRevolver = 10;

class ShopMenu : public test::GameSceneTest {
protected:
    ShopMenu() : ui_(engine_) {
        engine_.provide<UiSystem>(&ui_);
        test::setReturningPlayer(prefs_);
    }
    ~ShopMenu() override { engine_.provide<UiSystem>(nullptr); }

    void openStore() {
        load(kMenuScene);
        MenuManager::Instance()->StoreOpen();
        frames(1);
    }
    /// A tap at the middle of `path`, as a player would make it.
    void tap(const std::string& path) {
        const auto box = ui_.boxOf(object(path));
        ASSERT_TRUE(box) << path << " is not on screen";
        ASSERT_TRUE(ui_.pressAt(box->center())) << path << " took no press";
        frames(1);
    }
    std::string text(const std::string& path) { return object(path).getComponent<UiText>()->text(); }
    std::string texture(const std::string& material) {
        const auto m = content_.assets().find<Material>(material);
        return m && m->mainTexture() ? m->mainTexture()->name : "";
    }
    /// The texture on the gameplay model `model` of the player's weapon holder, through the
    /// material its renderers share with the shop.
    std::string heldTexture(const std::string& model, const std::string& material) {
        std::string found;
        collect(object("Player/MainCamera/WeaponHolder/" + model), material, found);
        return found;
    }

    UiSystem ui_;
    // Today's daily reward taken, so the calendar does not open over the shop.
    test::ClaimedCalendar calendar_{engine_, prefs_};

private:
    static void collect(const GameObject& o, const std::string& material, std::string& found) {
        if (const auto* r = o.getComponent<MeshRenderer>(); r && r->material() && r->material()->name() == material)
            found = r->material()->mainTexture() ? r->material()->mainTexture()->name : "";
        for (const GameObject* child : o.children())
            collect(*child, material, found);
    }
};

TEST_F(ShopMenu, ABuyByTapsLowersTheHeadersBalance) {
    prefs_.setInt("Cash", 5000);
    openStore();
    tap("Canvas/Store/List/Weapon" + std::to_string(kRevolver));
    EXPECT_EQ(text("Canvas/Store/WeaponPanel/Name"), "Revolver");
    const int price = std::stoi(text("Canvas/Store/WeaponPanel/PriceParent/Price"));
    tap("Canvas/Store/WeaponPanel/Buy");
    EXPECT_TRUE(prefs_.hasKey("WeaponIsUnlock10"));
    EXPECT_EQ(prefs_.getInt("Cash", 0), 5000 - price);
    EXPECT_EQ(text("Canvas/Header/Cash"), std::to_string(5000 - price));
    // Equip takes the player home with the weapon equipped.
    tap("Canvas/Store/WeaponPanel/Equip");
    EXPECT_EQ(prefs_.getInt("Weapon", -1), kRevolver);
    EXPECT_TRUE(object("Canvas/Home").activeInHierarchy());
    EXPECT_FALSE(object("Canvas/Store").activeInHierarchy());
}

TEST_F(ShopMenu, TheChosenSkinReachesTheLevelAndAPreviewedOneDoesNot) {
    prefs_.setString("WeaponIsUnlock2", "Unlocked");
    prefs_.setString("2SkinIsUnlock1", "Unlocked");
    openStore();
    tap("Canvas/Store/List/Weapon" + std::to_string(kAssaultRifle));
    tap("Canvas/Store/WeaponPanel/Skins/Slot1");  // owned: chosen
    const std::string chosen = texture("weapon2_standard");
    tap("Canvas/Store/WeaponPanel/Skins/Slot3");  // not owned: previewed
    ASSERT_NE(texture("weapon2_standard"), chosen);
    ASSERT_TRUE(object("Canvas/Store/WeaponPanel/BuySkin").activeInHierarchy());
    tap("Canvas/Store/WeaponPanel/Equip");
    MenuManager::Instance()->LevelIndex(0);
    seconds(3.0);
    ASSERT_TRUE(engine_.find("Player/MainCamera/WeaponHolder/AssaultRifle")) << "the level did not load";
    EXPECT_EQ(heldTexture("AssaultRifle", "weapon2_standard"), chosen);
    EXPECT_TRUE(object("Player/MainCamera/WeaponHolder/AssaultRifle").activeInHierarchy());
}

TEST_F(ShopMenu, APreviewClosedByTheCloseButtonLeavesTheFactoryFinishForPlay) {
    openStore();
    tap("Canvas/Store/WeaponPanel/Skins/Slot2");  // pistol, not owned
    ASSERT_NE(texture("weapon0_standard"), "weapon0_factory");
    tap("Canvas/Store/Close");
    EXPECT_EQ(texture("weapon0_standard"), "weapon0_factory");
    EXPECT_EQ(texture("weapon0_mobile"), "weapon0_factory");
    load(kGameplayScene);
    EXPECT_EQ(heldTexture("Pistol", "weapon0_standard"), "weapon0_factory");
}

/// The start scene's adapter on the house network, online, with videos that load at once.
class ShopVideos : public ShopMenu {
protected:
    ShopVideos() : network_(makeHouseAdNetwork(content_, 11)) {
        Reachability::force(true);
        network_->setSettings(test::quickAdSettings());
        installAdNetwork(engine_, *network_);
        load(kStartScene);
        seconds(1.0);
        openStore();
        closeAnyAd();
    }
    ~ShopVideos() override { Reachability::force(std::nullopt); }
    void closeAnyAd() {
        if (!network_->fullScreen()) return;
        seconds(1.1);
        object("HouseAds/FullScreen/Close").getComponent<UiButton>()->click();
        frames(2);
    }
    /// Watches the video that `control` asks for to its end.
    void watchVideoFrom(const std::string& control) {
        object(control).getComponent<UiButton>()->click();
        seconds(0.1);
        ASSERT_TRUE(network_->fullScreen().has_value()) << control << " asked for no video";
        seconds(2.2);
        object("HouseAds/FullScreen/Close").getComponent<UiButton>()->click();
        // The next video loads once this one is closed.
        seconds(0.5);
    }

    std::unique_ptr<SimulatedAdNetwork> network_;
};

TEST_F(ShopVideos, AWatchedVideoGivesTheShownWeaponAndThenThePreviewedSkin) {
    Weapon_Manager::Instance()->CustomSelect(kAssaultRifle);
    const int cashBefore = prefs_.getInt("Cash", 0);
    watchVideoFrom("Canvas/Store/WeaponPanel/Free");
    EXPECT_TRUE(prefs_.hasKey("WeaponIsUnlock2"));
    EXPECT_FALSE(Weapon_Manager::Instance()->getFreeWeapon);
    EXPECT_EQ(prefs_.getInt("Cash", 0), cashBefore) << "a free weapon costs nothing";

    object("Canvas/Store/WeaponPanel/Skins/Slot2").getComponent<UiButton>()->click();
    ASSERT_TRUE(object("Canvas/Store/WeaponPanel/BuySkin").activeInHierarchy());
    watchVideoFrom("Canvas/Store/WeaponPanel/BuySkin");
    EXPECT_TRUE(prefs_.hasKey("2SkinIsUnlock2"));
    EXPECT_FALSE(object("Canvas/Store/WeaponPanel/Skins/Slot2/Lock").activeInHierarchy());
    EXPECT_FALSE(object("Canvas/Store/WeaponPanel/BuySkin").activeInHierarchy());
    EXPECT_FALSE(prefs_.hasKey("WeaponIsUnlock3")) << "one video, one weapon";
}

}  // namespace
}  // namespace sl
