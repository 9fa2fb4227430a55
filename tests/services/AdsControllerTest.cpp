// The ad adapter against a scripted SDK: when it initialises, how its load loops retry and reset,
// what a close or a failed display loads, that showing never loads, that it exists once, and
// that offline runs start nothing.

#include "services/AdsController.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flow/SceneIndex.hpp"
#include "platform/ads/AdMediation.hpp"
#include "platform/os/Reachability.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

/// An SDK whose answers the test gives by hand; it notes each load with the game time it came at.
class ScriptedMediation final : public AdMediation {
public:
    // The engine is kept only so that load() can read the game clock; nothing in this class moves
    // time on.
    explicit ScriptedMediation(const Engine& engine) : engine_(engine) {}

    void setSdkKey(std::string key) override { sdkKey = std::move(key); }
    void setUserId(std::string) override {}
    // Reports success before returning, so whatever the adapter does on completion runs inside its
    // own call and costs no frame.
    void initialize(std::function<void()> done) override {
        ++initializations;
        if (done) done();
    }
    void setEvents(AdFormat format, AdEvents e) override { events[format] = std::move(e); }
    // Only records the request. The load then stays pending until a test calls answer(), which
    // hands the unit noted here back to the handler.
    void load(AdFormat format, const std::string& unit) override {
        loads[format].push_back(engine_.time().gameTime);
        units[format] = unit;
    }
    // The count check comes first because at() throws for a format no test has set; such a format
    // reads as not ready. Answering a load with loaded leaves this map alone, so a test that wants
    // an ad shown sets the flag itself.
    bool isReady(AdFormat format, const std::string&) const override { return ready.count(format) && ready.at(format); }
    // No event follows a show; a close or a failed display has to be sent through answer().
    void show(AdFormat format, const std::string&) override { shows.push_back(format); }
    void createAdView(AdFormat, const std::string&, AdPosition) override {}
    void setAdViewBackground(const std::string&, const Vec4&) override {}
    void showAdView(const std::string&) override {}
    void hideAdView(const std::string&) override {}

    /// Answers the last load of `format` with the handler `which`.
    void answer(AdFormat format, AdEvents::Handler AdEvents::*which) { (events[format].*which)(units[format]); }

    std::string sdkKey;
    int initializations = 0;
    std::map<AdFormat, AdEvents> events;
    // Looking up a format with [] adds an empty list for it, so the map as a whole is empty only
    // while no load has come and no test has looked one up.
    std::map<AdFormat, std::vector<double>> loads;
    std::map<AdFormat, std::string> units;
    std::map<AdFormat, bool> ready;
    std::vector<AdFormat> shows;

private:
    const Engine& engine_;
};

class AdsControllerTest : public test::GameSceneTest {
protected:
    // Both steps come before any scene is loaded, so the adapter meets a reachable network and the
    // scripted SDK from its first frame.
    AdsControllerTest() : sdk_(engine_) {
        Reachability::force(true);
        engine_.provide<AdMediation>(&sdk_);
    }
    // The forced state is static and would otherwise carry over into the next test of the same
    // process.
    ~AdsControllerTest() override { Reachability::force(std::nullopt); }

    /// The start scene with its adapter, run past the adapter's initialisation.
    void startRun() {
        load(kStartScene);
        // 0.6 s outlasts the 0.5 s wait before initialisation, so one load of each kind is pending
        // on return.
        seconds(0.6);
    }
    /// Fails the pending load of `format` and returns the game seconds until the next load.
    double failAndTimeRetry(AdFormat format) {
        const std::size_t before = sdk_.loads[format].size();
        const double failedAt = engine_.time().gameTime;
        sdk_.answer(format, &AdEvents::loadFailed);
        // The cap ends the loop when no retry comes. The last load is then no later than the
        // failure, so the result is zero or negative and misses every expected delay. The cap has
        // to stay above the number of frames in the longest wait, 64 s.
        for (int i = 0; i < 5000 && sdk_.loads[format].size() == before; ++i)
            frames(1);
        return sdk_.loads[format].back() - failedAt;
    }

    ScriptedMediation sdk_;
};

TEST_F(AdsControllerTest, InitialisesHalfASecondAfterItsFirstFrameAndLoadsBothKindsAtOnce) {
    load(kStartScene);
    const double firstFrame = engine_.time().gameTime;
    seconds(0.4);
    EXPECT_EQ(sdk_.initializations, 0);
    seconds(0.2);
    EXPECT_EQ(sdk_.initializations, 1);
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        ASSERT_EQ(sdk_.loads[format].size(), 1u);
        // The wait can only end on a frame, hence the tolerance of one frame.
        EXPECT_NEAR(sdk_.loads[format][0] - firstFrame, 0.5, kDt);
    }
}

// Each row is a road through the load loop that could come back wrong.
struct RetryCase {
    const char* name;
    AdFormat format;
    int failures;
    // Expected waits in game seconds, one for each failure, so the length must equal failures.
    std::vector<double> delays;
};

class RetryTest : public AdsControllerTest, public ::testing::WithParamInterface<RetryCase> {};

// Failure number n is followed by a wait of 2 to the power n seconds, held at 64: 2 after the
// first, 32 after the fifth, 64 from the sixth on. Each round fails the load that the round before
// it waited for.
TEST_P(RetryTest, DelaysDoubleUpToSixtyFourSeconds) {
    startRun();
    std::vector<double> delays;
    for (int i = 0; i < GetParam().failures; ++i)
        delays.push_back(failAndTimeRetry(GetParam().format));
    ASSERT_EQ(delays.size(), GetParam().delays.size());
    for (std::size_t i = 0; i < delays.size(); ++i)
        EXPECT_NEAR(delays[i], GetParam().delays[i], 2 * kDt) << "failure " << i + 1;
}

// The long row goes four failures past the sixth, where the limit is first reached, and so runs
// through 2+4+8+16+32+5*64 = 382 game seconds.
INSTANTIATE_TEST_SUITE_P(LoadLoops, RetryTest,
                         ::testing::Values(RetryCase{"ThreeInterstitialFailures", AdFormat::Interstitial, 3, {2, 4, 8}},
                                           RetryCase{"ThreeRewardedFailures", AdFormat::Rewarded, 3, {2, 4, 8}},
                                           RetryCase{"TenFailuresEndAtSixtyFour",
                                                     AdFormat::Interstitial,
                                                     10,
                                                     {2, 4, 8, 16, 32, 64, 64, 64, 64, 64}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsControllerTest, ASuccessfulLoadStartsTheNextFailureAtTwoSecondsAgain) {
    startRun();
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        failAndTimeRetry(format);
        failAndTimeRetry(format);
        failAndTimeRetry(format);
        sdk_.answer(format, &AdEvents::loaded);
        // The loop is idle while an ad waits; a close or failure asks again.
        sdk_.answer(format, &AdEvents::hidden);
        // The three failures waited 2, 4 and 8 s, so without the reset this wait would be 16 s.
        // The load that hidden asked for is already counted when the helper starts, and it is the
        // one that fails here.
        EXPECT_NEAR(failAndTimeRetry(format), 2.0, 2 * kDt);
    }
}

struct ReloadCase {
    const char* name;
    AdFormat format;
    // Points at the AdEvents member to fire, so one test body serves both a close and a failed
    // display.
    AdEvents::Handler AdEvents::*answer;
};

class ReloadTest : public AdsControllerTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, LoadsTheNextAdAtOnce) {
    startRun();
    const AdFormat format = GetParam().format;
    // Once its load is answered the loop is idle, so the extra load counted below comes from the
    // close or the failed display.
    sdk_.answer(format, &AdEvents::loaded);
    const std::size_t before = sdk_.loads[format].size();
    sdk_.answer(format, GetParam().answer);
    ASSERT_EQ(sdk_.loads[format].size(), before + 1);
    // No frame runs between the answer and this check, so the load has to be made inside the
    // handler itself.
    EXPECT_DOUBLE_EQ(sdk_.loads[format].back(), engine_.time().gameTime);
}

INSTANTIATE_TEST_SUITE_P(
    CloseOrFailedDisplay, ReloadTest,
    ::testing::Values(ReloadCase{"InterstitialClosed", AdFormat::Interstitial, &AdEvents::hidden},
                      ReloadCase{"InterstitialFailedToDisplay", AdFormat::Interstitial, &AdEvents::displayFailed},
                      ReloadCase{"VideoClosed", AdFormat::Rewarded, &AdEvents::hidden},
                      ReloadCase{"VideoFailedToDisplay", AdFormat::Rewarded, &AdEvents::displayFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsControllerTest, ShowingWhileNothingIsReadyDropsTheRequestAndLoadsNothing) {
    startRun();
    AdsController& adapter = *AdsController::Instance();
    const std::size_t interstitialLoads = sdk_.loads[AdFormat::Interstitial].size();
    const std::size_t videoLoads = sdk_.loads[AdFormat::Rewarded].size();
    adapter.ShowInterstitial();
    adapter.ShowRewarded();
    // Two frames give a queued show or a late load the chance to appear before the checks.
    frames(2);
    EXPECT_TRUE(sdk_.shows.empty());
    EXPECT_EQ(sdk_.loads[AdFormat::Interstitial].size(), interstitialLoads);
    EXPECT_EQ(sdk_.loads[AdFormat::Rewarded].size(), videoLoads);

    sdk_.ready[AdFormat::Rewarded] = true;
    adapter.ShowRewarded();
    // A single entry also shows that the two dropped requests were not kept and played once an ad
    // was ready.
    EXPECT_EQ(sdk_.shows, std::vector<AdFormat>{AdFormat::Rewarded});
}

TEST_F(AdsControllerTest, OfflineAtTheFirstFrameInitialisesNothingForTheRun) {
    Reachability::force(false);
    load(kStartScene);
    seconds(1.0);
    // The network comes back for longer than the 0.5 s wait, so a check repeated after the first
    // frame would show up as an initialisation.
    Reachability::force(true);
    seconds(1.0);
    EXPECT_EQ(sdk_.initializations, 0);
    EXPECT_TRUE(sdk_.loads.empty());
}

TEST_F(AdsControllerTest, TheAdapterSurvivesLoadsAndASecondOneIsDestroyed) {
    startRun();
    AdsController* first = AdsController::Instance();
    ASSERT_NE(first, nullptr);
    load(kMenuScene);
    GameObject& second = engine_.createObject("SecondAds");
    engine_.addBehaviour<AdsController>(second);
    // The second adapter is removed by running frames, so the lookup by name has to wait for them.
    frames(2);
    EXPECT_EQ(engine_.find("SecondAds"), nullptr);
    EXPECT_EQ(AdsController::Instance(), first);
    EXPECT_EQ(sdk_.initializations, 1);
}

}  // namespace
}  // namespace sl
