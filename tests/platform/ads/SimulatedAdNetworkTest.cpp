// The house network on its own: loads queue until it is initialised, fill and failure follow its
// settings, a full-screen ad counts down to its close button or its reward, and every answer
// waits for the frame loop.

#include "platform/ads/SimulatedAdNetwork.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/Reachability.hpp"

namespace sl {
namespace {

// Steps the ad network by hand and checks what it reports and when. build() makes a network with a
// single card and listeners on both formats that write into heard, and run() moves its time on in
// tenths of a second. Tests initialise, load and show with a wait after each, since answers arrive
// from advance() and not inside the call that asked. The last tests turn to Reachability, which
// finds an interface in the text of a route table and can be forced to an answer.
std::vector<std::shared_ptr<const HouseAdCard>> oneCard() {
    auto card = std::make_shared<HouseAdCard>();
    card->name = "zombie_mode";
    card->title = "Zombie mode";
    return {card};
}

// The fixed times, in seconds, let the tests wait just past them; only the two rates vary, from 0
// for never to 1 for always.
AdNetworkSettings settings(float fill, float failure) {
    AdNetworkSettings s;
    s.fillRate = fill;
    s.failureRate = failure;
    s.loadLatency = 1.0f;
    s.interstitialCloseDelay = 3.0f;
    s.rewardedSeconds = 15.0f;
    return s;
}

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    void build(float fill = 1.0f, float failure = 0.0f) {
        network = std::make_unique<SimulatedAdNetwork>(settings(fill, failure), oneCard());
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            AdEvents e;
            // Captures format and what by value, so the callbacks it returns stay valid after
            // build() has returned.
            auto note = [this, format](const char* what) {
                return [this, format, what](const std::string&) {
                    heard.push_back(std::string(format == AdFormat::Rewarded ? "video " : "interstitial ") + what);
                };
            };
            e.loaded = note("loaded");
            e.loadFailed = note("load failed");
            e.displayed = note("displayed");
            e.displayFailed = note("display failed");
            e.hidden = note("hidden");
            e.rewardReceived = note("reward");
            network->setEvents(format, e);
        }
    }
    void run(double seconds) {
        // The 1e-9 absorbs rounding: ten additions of 0.1 come to a hair under 1.0, so without it
        // run(1.0) would take an eleventh step.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1)
            network->advance(0.1);
    }

    std::unique_ptr<SimulatedAdNetwork> network;
    std::vector<std::string> heard;
};

TEST_F(SimulatedAdNetworkTest, LoadsAskedBeforeInitialisationWaitForItAndAnswerOnTheLoop) {
    build();
    network->load(AdFormat::Interstitial, "i");
    bool initialised = false;
    network->initialize([&] { initialised = true; });
    run(0.5);
    EXPECT_FALSE(initialised);
    EXPECT_TRUE(heard.empty());
    // Reaches 1.1 s, past the initialisation. The load's own second starts only then, so its
    // answer falls between this look and the one at 2.1 s.
    run(0.6);
    EXPECT_TRUE(initialised);
    // Answered one latency after initialisation, never inside a call.
    EXPECT_TRUE(heard.empty());
    run(1.0);
    EXPECT_EQ(heard, std::vector<std::string>{"interstitial loaded"});
    EXPECT_TRUE(network->isReady(AdFormat::Interstitial, "i"));
}

struct FillCase {
    const char* name;
    float fill;
    float failure;
    std::vector<std::string> heard;
};

class FillTest : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, SettingsDecideWhatALoadAndAShowBring) {
    build(GetParam().fill, GetParam().failure);
    network->initialize({});
    // This wait covers the initialisation and the next one the load's 1 s latency; the last 0.1 s
    // is the single step that delivers the show's answer.
    run(1.1);
    network->load(AdFormat::Interstitial, "i");
    run(1.1);
    network->show(AdFormat::Interstitial, "i");
    run(0.1);
    EXPECT_EQ(heard, GetParam().heard);
}

// The fill rate decides the load and the failure rate the show: with both at 1 the ad loads and
// then fails to display. A show with nothing loaded is still answered, by a display failure.
INSTANTIATE_TEST_SUITE_P(
    Network, FillTest,
    ::testing::Values(FillCase{"AlwaysFilled", 1.0f, 0.0f, {"interstitial loaded", "interstitial displayed"}},
                      FillCase{"NeverFilled", 0.0f, 0.0f, {"interstitial load failed", "interstitial display failed"}},
                      FillCase{
                          "AlwaysFailsToDisplay", 1.0f, 1.0f, {"interstitial loaded", "interstitial display failed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedAdNetworkTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    build();
    network->initialize({});
    run(1.1);
    network->load(AdFormat::Interstitial, "i");
    run(1.1);
    network->show(AdFormat::Interstitial, "i");
    run(1.0);
    // One of the 3 s has passed, so close() refuses; at 3.1 s it accepts.
    EXPECT_EQ(network->secondsLeft(), 2);
    EXPECT_FALSE(network->close());
    run(2.1);
    EXPECT_TRUE(network->close());
    run(0.1);
    EXPECT_EQ(heard.back(), "interstitial hidden");
    // A show uses the loaded ad up.
    EXPECT_FALSE(network->isReady(AdFormat::Interstitial, "i"));
}

struct VideoCase {
    const char* name;
    double watched;
    bool paid;
};

class VideoTest : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoTest, PaysOnlyWhenWatchedToItsEnd) {
    build();
    network->initialize({});
    run(1.1);
    network->load(AdFormat::Rewarded, "r");
    run(1.1);
    network->show(AdFormat::Rewarded, "r");
    run(GetParam().watched);
    // Unlike an interstitial, a video can be closed early, even after 0.1 s; the price is the
    // reward, which needs the full 15 s.
    ASSERT_TRUE(network->close());
    run(0.1);
    const bool paid = std::find(heard.begin(), heard.end(), "video reward") != heard.end();
    EXPECT_EQ(paid, GetParam().paid);
    // The hidden event comes last, after the reward if there is one.
    EXPECT_EQ(heard.back(), "video hidden");
}

INSTANTIATE_TEST_SUITE_P(Network, VideoTest,
                         ::testing::Values(VideoCase{"ClosedAtOnce", 0.1, false}, VideoCase{"ClosedAt14s", 14.0, false},
                                           VideoCase{"WatchedToTheEnd", 15.1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row is a routing table and whether it shows a route for eth0.
struct RouteCase {
    const char* name;
    const char* table;
    bool routed;
};

class RouteTableTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTableTest, FindsTheInterfaceInEitherTableForm) {
    EXPECT_EQ(Reachability::routeTableNames(GetParam().table, "eth0"), GetParam().routed);
}

// The IPv4 form has a header line and names the interface first; the IPv6 form has no header and
// names it last. eth01 begins with eth0 but must not match, so the name has to be compared whole.
INSTANTIATE_TEST_SUITE_P(
    Reachability, RouteTableTest,
    ::testing::Values(RouteCase{"Ipv4Route", "Iface\tDestination\tGateway\neth0\t00000000\t010200C0\t0003\n", true},
                      RouteCase{"Ipv6Route", "00000000000000000000000000000000 00 fe80 00000001 00000000 eth0\n", true},
                      RouteCase{"OnlyLoopback", "Iface\tDestination\nlo\t0000007F\t00000000\n", false},
                      RouteCase{"SimilarName", "Iface\tDestination\neth01\t00000000\n", false},
                      RouteCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReachabilityTest, AForcedAnswerWinsOverTheSystem) {
    Reachability::force(false);
    EXPECT_FALSE(Reachability::online());
    Reachability::force(true);
    EXPECT_TRUE(Reachability::online());
    // The forced answer is static and would reach later tests; nullopt withdraws it.
    Reachability::force(std::nullopt);
}

}  // namespace
}  // namespace sl
