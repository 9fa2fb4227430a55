// The coin packs of the menu on the house ad network: the offer and the progress typed in the
// message panel, the pack paid when its count of videos is reached, the typing clock and its
// click, the popup's showings, the loading cover after a close, and the refusals (an unknown
// pack, no network).

#include "menus/ItemPurchasingHandler.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AdNetworkSetup.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "menus/MenuManager.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/ads/SimulatedAdNetwork.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/PlainReader.hpp"
#include "platform/os/Reachability.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "services/AdsCall.hpp"
#include "support/GameSceneTest.hpp"
#include "support/QuickAds.hpp"

namespace sl {
namespace {

constexpr const char* kPack1 = "Get 10,000 Coins";
constexpr const char* kMessageText = "Canvas/MessagePanel/Box/Text";

class CoinPacksTest : public test::GameSceneTest {
protected:
    CoinPacksTest() : ui_(engine_), network_(makeHouseAdNetwork(content_, 7)) {
        engine_.provide<UiSystem>(&ui_);
        Reachability::force(true);
        network_->setSettings(test::quickAdSettings());
        installAdNetwork(engine_, *network_);
        // The start scene brings the adapter; it initialises and loads before the menu.
        load(kStartScene);
        seconds(1.0);
    }
    ~CoinPacksTest() override {
        Reachability::force(std::nullopt);
        engine_.provide<UiSystem>(nullptr);
    }

    /// The menu of a returning player, past the popup of the first start.
    void openMenu() {
        test::setReturningPlayer(prefs_);
        load(kMenuScene);
    }
    ItemPurchasingHandler& packs() { return the<ItemPurchasingHandler>(); }
    int cash() { return profile::get(prefs_, profile::Cash); }
    int watched() { return profile::get(prefs_, profile::Get10000Coins); }
    std::string text(const std::string& path) { return object(path).getComponent<UiText>()->text(); }
    bool largeBanner() { return network_->adViews().at("house-mrec").visible; }
    void tap(const std::string& path) {
        const auto box = ui_.boxOf(object(path));
        ASSERT_TRUE(box) << path << " is not on screen";
        ASSERT_TRUE(ui_.pressAt(box->center())) << path << " took no press";
    }
    /// Sets designer field `field` of the handler the way the scene file does.
    void setField(const std::string& field, const Json& value) {
        PlainReader reader("test", classes_, &content_.assets());
        packs().classInfo().field(field)->read(packs(), value, reader);
    }
    /// The typed message once the typing has had time to finish.
    std::string typedMessage() {
        seconds(3.0);
        return text(kMessageText);
    }
    /// A rewarded video, asked for by the message panel's button and watched to its end.
    void watchVideoToTheEnd() {
        tap("Canvas/MessagePanel/Watch");
        seconds(0.1);
        ASSERT_TRUE(network_->fullScreen().has_value()) << "no video came";
        seconds(2.2);
        object("HouseAds/FullScreen/Close").getComponent<UiButton>()->click();
        frames(2);
    }
    /// Runs frames until the house ad on screen may be closed, then closes it.
    void closeInterstitial() {
        while (network_->fullScreen() && !network_->closable())
            frames(1);
        object("HouseAds/FullScreen/Close").getComponent<UiButton>()->click();
        frames(1);
    }

    UiSystem ui_;
    std::unique_ptr<SimulatedAdNetwork> network_;
    // Today's daily reward taken, so the calendar does not open over the packs.
    test::ClaimedCalendar calendar_{engine_, prefs_};
};

class PackCount : public CoinPacksTest, public ::testing::WithParamInterface<int> {};

// Each count once paid a video early or late, typed the wrong number or kept the count after paying.
TEST_P(PackCount, TheOfferNamesTheVideosTheProgressCountsDownAndTheLastVideoPays) {
    const int noOfAds = GetParam();
    openMenu();
    setField("unlockGoldPack1", {{"itemName", kPack1}, {"noOfAds", noOfAds}, {"cash", 10000}});
    const int before = cash();
    tap("Canvas/Home/Coins");
    tap("Canvas/InAppPopup/Pack1");
    EXPECT_TRUE(active("Canvas/MessagePanel"));
    EXPECT_FALSE(active("Canvas/Home")) << "the menu's panels hide under the message";
    EXPECT_EQ(typedMessage(), std::string(kPack1) + ": watch " + std::to_string(noOfAds) + " ADs");

    for (int video = 1; video < noOfAds; ++video) {
        watchVideoToTheEnd();
        EXPECT_EQ(watched(), video);
        EXPECT_EQ(cash(), before);
        EXPECT_EQ(typedMessage(), " Remaining " + std::to_string(noOfAds - video) + " ADs To " + kPack1);
    }
    watchVideoToTheEnd();
    EXPECT_EQ(cash() - before, 10000);
    EXPECT_EQ(text("Canvas/Header/Cash"), std::to_string(cash()));
    EXPECT_EQ(watched(), 0);
    EXPECT_FALSE(active("Canvas/MessagePanel"));
    EXPECT_TRUE(active("Canvas/Home")) << "back to the panel that was open";
    EXPECT_FALSE(packs().isGettingReward);
}

INSTANTIATE_TEST_SUITE_P(Counts, PackCount, ::testing::Values(3, 1));

TEST_F(CoinPacksTest, ACountBeyondALoweredNumberOffersOneMoreVideoAndPaysOnIt) {
    profile::set(prefs_, profile::Get10000Coins, 12);
    openMenu();
    const int before = cash();
    packs().PurchaseItem(kPack1);
    EXPECT_EQ(typedMessage(), std::string(kPack1) + ": watch 1 ADs");
    watchVideoToTheEnd();
    EXPECT_EQ(cash() - before, 10000);
    EXPECT_EQ(watched(), 0);
}

struct TypingCase {
    const char* what;
    const char* typingBefore;  ///< a message still being typed when the one timed starts, or none
};

class TypingClock : public CoinPacksTest, public ::testing::WithParamInterface<TypingCase> {};

// A second chain of characters (a message started over one being typed) typed at twice the speed.
TEST_P(TypingClock, FiveCharactersAtTheDefaultSpeedAreCompleteAfterAFifthOfASecondAndNotBefore) {
    openMenu();
    constexpr double kStep = 0.01;
    const auto run = [&](double s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5); ++i)
            engine_.step(kStep);
    };
    if (const char* before = GetParam().typingBefore) {
        packs().DisplayMessagePanel(before);
        run(0.1);
    }
    packs().DisplayMessagePanel("Ready");
    EXPECT_EQ(text(kMessageText), "R") << "the first character comes at once";
    run(0.19);
    EXPECT_EQ(text(kMessageText), "Read");
    run(0.01);
    EXPECT_EQ(text(kMessageText), "Ready");
    run(0.5);
    EXPECT_EQ(text(kMessageText), "Ready");
}

INSTANTIATE_TEST_SUITE_P(Starts, TypingClock,
                         ::testing::Values(TypingCase{"Fresh", nullptr},
                                           TypingCase{"OverAMessageBeingTyped", "Stand by for orders"}),
                         [](const auto& info) { return std::string(info.param.what); });

struct TypingSoundCase {
    const char* what;
    float sfxvolume;
    int heardClicks;  ///< of the five characters of "Ready"
};

class TypingSound : public CoinPacksTest, public ::testing::WithParamInterface<TypingSoundCase> {};

TEST_P(TypingSound, EveryCharacterAfterTheFirstClicksAtTheSoundEffectsVolume) {
    profile::set(prefs_, profile::sfxvolume, GetParam().sfxvolume);
    openMenu();
    const AudioSource& source = *object("CoinPacks/Typing").getComponent<AudioSource>();
    int heard = 0;
    int played = 0;
    packs().DisplayMessagePanel("Ready");
    EXPECT_EQ(source.oneShotCount(), 0) << "the first character is typed without a click";
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        // Our one-shots keep the volume they start with: the one set just before the click.
        if (source.oneShotCount() > played && source.volume() > 0.0f) heard += source.oneShotCount() - played;
        played = source.oneShotCount();
    }
    EXPECT_EQ(text(kMessageText), "Ready");
    EXPECT_EQ(heard, GetParam().heardClicks);
}

INSTANTIATE_TEST_SUITE_P(Settings, TypingSound,
                         ::testing::Values(TypingSoundCase{"On", 1.0f, 4}, TypingSoundCase{"Off", 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CoinPacksTest, TheFirstMenuStartOpensThePopupWithTheLargeBannerAndLaterEntriesKeepTheRhythm) {
    profile::set(prefs_, profile::PlayerName, "Ace");
    load(kMenuScene);
    EXPECT_TRUE(active("Canvas/InAppPopup"));
    EXPECT_TRUE(largeBanner());
    EXPECT_EQ(profile::get(prefs_, profile::InPopupShow), 1);
    tap("Canvas/InAppPopup/Close");
    EXPECT_FALSE(active("Canvas/InAppPopup"));
    EXPECT_FALSE(largeBanner());

    MenuManager& menu = the<MenuManager>();
    menu.EnablePanel(1);
    EXPECT_FALSE(active("Canvas/InAppPopup"));
    menu.EnablePanel(0);
    menu.EnablePanel(1);
    EXPECT_TRUE(active("Canvas/InAppPopup")) << "every second entry into the mode panel";
    EXPECT_EQ(profile::get(prefs_, profile::InPopupShow), 3);

    load(kMenuScene);
    EXPECT_FALSE(active("Canvas/InAppPopup")) << "only the first menu start shows it unasked";
}

struct CloseCase {
    const char* what;
    void (*open)(ItemPurchasingHandler&);
    const char* closeButton;
};

class LoadingCover : public CoinPacksTest, public ::testing::WithParamInterface<CloseCase> {};

// The cover once stayed up, went before its interstitial, or asked for it at once.
TEST_P(LoadingCover, AClosedPanelLeavesTheCoverForOneSecondWithTheInterstitialHalfway) {
    openMenu();
    GetParam().open(packs());
    seconds(1.0);
    tap(GetParam().closeButton);
    EXPECT_TRUE(active("Canvas/LoadingCover"));
    EXPECT_EQ(text(kMessageText), "") << "the typing stops with the close";
    const double closedAt = engine_.time().gameTime;
    std::optional<double> interstitialAt;
    while (active("Canvas/LoadingCover") && engine_.time().gameTime - closedAt < 3.0) {
        frames(1);
        if (!interstitialAt && network_->fullScreen()) {
            EXPECT_EQ(network_->fullScreen()->format, AdFormat::Interstitial);
            interstitialAt = engine_.time().gameTime - closedAt;
            closeInterstitial();
        }
    }
    ASSERT_TRUE(interstitialAt.has_value()) << "no interstitial was asked for";
    EXPECT_NEAR(*interstitialAt, 0.5, kDt);
    EXPECT_NEAR(engine_.time().gameTime - closedAt, 1.0, kDt);
    EXPECT_FALSE(active("Canvas/LoadingCover"));
    EXPECT_EQ(text(kMessageText), "");
}

INSTANTIATE_TEST_SUITE_P(Panels, LoadingCover,
                         ::testing::Values(CloseCase{"TheMessagePanel",
                                                     [](ItemPurchasingHandler& h) { h.PurchaseItem(kPack1); },
                                                     "Canvas/MessagePanel/Close"},
                                           CloseCase{"ThePopup", [](ItemPurchasingHandler& h) { h.ShowInAppPopup(); },
                                                     "Canvas/InAppPopup/Close"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CoinPacksTest, AnUnknownPackNameOffersNothingAndCountsNothing) {
    openMenu();
    const int before = cash();
    packs().PurchaseItem("Get 50,000 Coins");
    EXPECT_FALSE(active("Canvas/MessagePanel"));
    EXPECT_TRUE(active("Canvas/Home"));
    packs().OnRewardedAdComplete();
    EXPECT_EQ(cash(), before);
    for (const profile::IntKey& key :
         {profile::Get10000Coins, profile::Get20000Coins, profile::Get30000Coins, profile::Get40000Coins})
        EXPECT_FALSE(profile::exists(prefs_, key)) << key.name;
}

TEST_F(CoinPacksTest, OfflineAVideoRequestShowsTheNoInternetPanelAndLeavesTheCount) {
    profile::set(prefs_, profile::Get10000Coins, 2);
    openMenu();
    packs().PurchaseItem(kPack1);
    Reachability::force(false);
    tap("Canvas/MessagePanel/Watch");
    seconds(0.5);
    EXPECT_TRUE(active("Canvas/NoInternet"));
    EXPECT_FALSE(network_->fullScreen().has_value());
    EXPECT_FALSE(packs().isGettingReward);
    EXPECT_EQ(watched(), 2);
    tap("Canvas/NoInternet/OK");
    EXPECT_FALSE(active("Canvas/NoInternet"));
    EXPECT_TRUE(active("Canvas/MessagePanel")) << "the offer is still open";
}

TEST_F(CoinPacksTest, AVideoWithTheFreeCashAndThePackBothAskedForPaysFiftyAndCountsOne) {
    openMenu();
    MenuManager& menu = the<MenuManager>();
    const int before = cash();
    packs().PurchaseItem(kPack1);
    menu.freeCashOnReward = true;  // a free-cash video asked for earlier that never came
    watchVideoToTheEnd();
    EXPECT_EQ(cash() - before, 50);
    EXPECT_EQ(watched(), 1);
    EXPECT_FALSE(menu.freeCashOnReward);
    EXPECT_FALSE(packs().isGettingReward);
}

struct PackFault {
    Json record;
    const char* field;
};

TEST_F(CoinPacksTest, APackForNoVideoOrNoCashIsRefusedAtItsField) {
    openMenu();
    const PackFault faults[] = {
        {{{"itemName", kPack1}, {"noOfAds", 0}, {"cash", 10000}}, "noOfAds"},
        {{{"itemName", kPack1}, {"cash", 10000}}, "noOfAds"},
        {{{"itemName", kPack1}, {"noOfAds", 5}, {"cash", -1}}, "cash"},
    };
    for (const PackFault& f : faults) {
        SCOPED_TRACE(f.record.dump());
        try {
            setField("unlockGoldPack1", f.record);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(e.jsonPath().find(f.field), std::string::npos) << e.jsonPath();
        }
    }
}

}  // namespace
}  // namespace sl
