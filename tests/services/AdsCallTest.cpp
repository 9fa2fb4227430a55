// The facade on the house network in the real scenes: who a completed rewarded video pays, that
// a video closed early pays nothing, that offline requests leave the requester's flag set, that
// the adapter from the start scene keeps its loaded ads across loads, and that the SDK key of the
// environment reaches the network but no log line and no dump.

#include "services/AdsCall.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "AdNetworkSetup.hpp"
#include "StateDump.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "menus/MenuManager.hpp"
#include "modes/InGameProperties.hpp"
#include "modes/TeamDeathManager.hpp"
#include "platform/ads/AdSdkKey.hpp"
#include "platform/ads/HouseAdOverlay.hpp"
#include "platform/ads/SimulatedAdNetwork.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/Reachability.hpp"
#include "platform/ui/UiButton.hpp"
#include "services/AdsController.hpp"
#include "support/GameSceneTest.hpp"
#include "support/QuickAds.hpp"

namespace sl {
namespace {

constexpr const char* kSecretKey = "sk-test-5f1e2d9c7b";

// The inspector's view of `object` and everything under it.
void dumpTree(const GameObject& object, std::string& out) {
    out += describeState(object).dump();
    for (const GameObject* child : object.children())
        dumpTree(*child, out);
}

/// Sets the SDK key in the environment before the content (and with it the ad ids) is read.
struct KeyInEnvironment {
    KeyInEnvironment() { setenv(kAdSdkKeyVariable, kSecretKey, 1); }
    ~KeyInEnvironment() { unsetenv(kAdSdkKeyVariable); }
};

class AdsCallTest : public KeyInEnvironment, public test::GameSceneTest {
protected:
    AdsCallTest() : network_(makeHouseAdNetwork(content_, 7)) {
        Reachability::force(true);
        network_->setSettings(test::quickAdSettings());
        installAdNetwork(engine_, *network_);
        prefs_.setString("PlayerName", "Tester");
        // The start scene brings the adapter; it initialises and loads before the next scene.
        load(kStartScene);
        seconds(1.0);
    }
    ~AdsCallTest() override { Reachability::force(std::nullopt); }

    int cash() { return profile::get(prefs_, profile::Cash); }
    void closeAd() { object("HouseAds/FullScreen/Close").getComponent<UiButton>()->click(); }
    /// A gameplay level with `kills` kills counted on the HUD.
    InGameProperties& levelWithKills(int kills) {
        load(kGameplayScene);
        seconds(0.5);
        InGameProperties& hud = the<InGameProperties>();
        for (int i = 0; i < kills; ++i)
            hud.BodyShotEvent();
        return hud;
    }

    std::unique_ptr<SimulatedAdNetwork> network_;
};

// Each row is a requester in the gameplay scene: the HUD pays its double kill cash whichever asked.
struct GameplayCase {
    const char* name;
    void (*ask)();
};

class GameplayRewardTest : public AdsCallTest, public ::testing::WithParamInterface<GameplayCase> {};

TEST_P(GameplayRewardTest, AVideoWatchedToItsEndPaysTheDoubleKillCash) {
    levelWithKills(4);
    const int before = cash();
    GetParam().ask();
    seconds(0.1);
    ASSERT_TRUE(network_->fullScreen().has_value());
    seconds(2.2);
    closeAd();
    frames(2);
    EXPECT_EQ(cash() - before, 2 * 4 * 5);
}

INSTANTIATE_TEST_SUITE_P(
    Requesters, GameplayRewardTest,
    ::testing::Values(GameplayCase{"TheHudsDoubleCashButton", [] { InGameProperties::Instance()->GetDoubleCash(); }},
                      GameplayCase{"TheFacadeDirectly", [] { AdsCall::Instance()->ShowAdmob_VideoRewarded(); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct HoldCase {
    const char* name;
    float scaleBefore;  ///< the game's time scale when the ad comes up: running, or paused
};

class AdHoldTest : public AdsCallTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(AdHoldTest, AFullScreenAdStopsTheGameUnderItAndGivesItsClockBack) {
    levelWithKills(0);
    engine_.setTimeScale(GetParam().scaleBefore);
    AdsCall::Instance()->ShowShuffle_AdmobInterstitial();
    seconds(0.1);
    ASSERT_TRUE(network_->fullScreen().has_value());
    const double frozenAt = engine_.time().gameTime;
    seconds(1.1);
    EXPECT_EQ(engine_.time().gameTime, frozenAt) << "no game time passes under the ad";
    closeAd();
    frames(2);
    EXPECT_EQ(engine_.time().timeScale, GetParam().scaleBefore);
}

INSTANTIATE_TEST_SUITE_P(Clock, AdHoldTest,
                         ::testing::Values(HoldCase{"InPlay", 1.0f}, HoldCase{"OnThePausePanel", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsCallTest, AVideoClosedEarlyPaysNothingAndTheNextOneLoadsAtOnce) {
    InGameProperties& hud = levelWithKills(3);
    const int before = cash();
    hud.GetDoubleCash();
    seconds(1.0);
    closeAd();
    frames(2);
    EXPECT_EQ(cash(), before);
    EXPECT_FALSE(network_->fullScreen().has_value());
    seconds(0.2);
    EXPECT_TRUE(network_->isReady(AdFormat::Rewarded, "house-rewarded"));
}

TEST_F(AdsCallTest, InTheMenuTheFreeCashFlagPaysFiftyOnce) {
    load(kMenuScene);
    MenuManager& menu = the<MenuManager>();
    const int before = cash();
    menu.FreeCash();
    EXPECT_TRUE(menu.freeCashOnReward);
    seconds(2.2);
    closeAd();
    frames(2);
    EXPECT_EQ(cash() - before, 50);
    EXPECT_FALSE(menu.freeCashOnReward);
}

TEST_F(AdsCallTest, OfflineTheRewardedRequestShowsNothingAndTheFlagStays) {
    load(kMenuScene);
    Reachability::force(false);
    MenuManager& menu = the<MenuManager>();
    menu.FreeCash();
    seconds(0.5);
    EXPECT_FALSE(network_->fullScreen().has_value());
    EXPECT_TRUE(menu.freeCashOnReward);
}

TEST_F(AdsCallTest, TheAdapterOfTheStartSceneKeepsItsLoadedAdsWhenASecondArrives) {
    load(kMenuScene);
    AdsController* first = AdsController::Instance();
    ASSERT_TRUE(network_->isReady(AdFormat::Interstitial, "house-interstitial"));
    engine_.addBehaviour<AdsController>(engine_.createObject("LateAds"));
    seconds(1.0);
    EXPECT_EQ(AdsController::Instance(), first);
    EXPECT_TRUE(network_->isReady(AdFormat::Interstitial, "house-interstitial"));
    AdsCall::Instance()->ShowShuffle_AdmobInterstitial();
    seconds(0.1);
    EXPECT_TRUE(network_->fullScreen().has_value());
}

TEST_F(AdsCallTest, TheSdkKeyIsInNoLogLineAndNoDump) {
    LogCapture log;
    load(kMenuScene);
    seconds(0.5);
    load(kGameplayScene);
    AdsController::Instance()->showDebugs = true;
    AdsController::Instance()->Initialization();
    seconds(1.0);
    std::string everything;
    for (const std::string& line : log.lines())
        everything += line + "\n";
    for (GameObject* root : engine_.activeScene().roots)
        dumpTree(*root, everything);
    for (GameObject* root : engine_.persistentScene().roots)
        dumpTree(*root, everything);
    everything += describePrefs(prefs_).dump();
    ASSERT_FALSE(everything.empty());
    EXPECT_EQ(everything.find(kSecretKey), std::string::npos);
    // The key was there to leak: the adapter's asset holds it.
    EXPECT_EQ(content_.assets().find<const Ad_Ids>("house")->SdkKey, kSecretKey);
}

}  // namespace
}  // namespace sl
