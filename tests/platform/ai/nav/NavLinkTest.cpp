// Off-mesh links: a ladder up a platform too tall to step onto, and a drop that goes one way only.

#include <gtest/gtest.h>

#include <optional>

#include "NavTestSupport.hpp"
#include "platform/core/Log.hpp"

namespace sl::test {
namespace {

// A platform 2 m high from x = 7 to x = 13: well over what an agent climbs in a step.
constexpr Vec3 kPlatformCentre{10.0f, 1.0f, 0.0f};
// Centred at y = 1 and 2 m tall, the box stands on the floor's level, y = 0, and its upper face is
// the y = 2 that kOnTop and kHead lie on. In depth it covers z = -3 to 3.
constexpr Vec3 kPlatformSize{6.0f, 2.0f, 6.0f};
constexpr Vec3 kOnFloor{-10.0f, 0.0f, 0.0f};
constexpr Vec3 kOnTop{11.0f, 2.0f, 0.0f};
// The foot and the head of the ladder, each on the mesh beside the platform's west face.
constexpr Vec3 kFoot{6.0f, 0.0f, 0.0f};
// One metre inside the west edge at x = 7, as kFoot is one metre outside it.
constexpr Vec3 kHead{8.0f, 2.0f, 0.0f};

enum class Link { None, Ladder, DropFromTop };

struct LinkCase {
    const char* label;
    Link link;
    Vec3 from;
    Vec3 to;
    bool arrives;
};

class NavLinkTest : public NavTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    // The level is built here, so a test body adds just its link before it asks for the surface.
    NavLinkTest() {
        floor();
        box("Platform", kPlatformCentre, kPlatformSize);
    }
};

TEST_P(NavLinkTest, AnAgentChangesLevelOnlyOverALinkThatLeadsItsWay) {
    const LinkCase& c = GetParam();
    if (c.link == Link::Ladder) link(kFoot, kHead);
    // The false makes the link one way, so the order of the ends matters: head first, foot second
    // leads down.
    if (c.link == Link::DropFromTop) link(kHead, kFoot, false);
    NavSurface& nav = surface();
    const int agent = nav.addAgent(c.from, {});
    ASSERT_GE(agent, 0);
    expectNear(nav.agentPosition(agent), c.from, 0.2f);
    nav.moveTo(agent, c.to);
    bool crossed = false;
    // Being on the link is a passing state that is over by the last frame, so it is polled after
    // each of the 750 frames and remembered.
    for (int frame = 0; frame < 15 * 50; ++frame) {
        frames(1);
        crossed = crossed || nav.onLink(agent);
    }
    const Vec3 end = nav.agentPosition(agent);
    if (c.arrives) {
        expectNear(end, c.to, 0.3f);
        EXPECT_TRUE(crossed) << "it went over the link";
    } else {
        // An agent with no way to its goal may still walk about on its own level, so just the
        // height is compared, not x and z.
        EXPECT_NEAR(end.y, c.from.y, 0.2f) << "it stays on its own level";
        EXPECT_FALSE(crossed);
    }
    EXPECT_FALSE(nav.onLink(agent)) << "landed";
}

INSTANTIATE_TEST_SUITE_P(Cases, NavLinkTest,
                         ::testing::Values(LinkCase{"no_link_no_way_up", Link::None, kOnFloor, kOnTop, false},
                                           LinkCase{"up_the_ladder", Link::Ladder, kOnFloor, kOnTop, true},
                                           LinkCase{"down_the_ladder", Link::Ladder, kOnTop, kOnFloor, true},
                                           LinkCase{"down_the_drop", Link::DropFromTop, kOnTop, kOnFloor, true},
                                           LinkCase{"no_way_up_a_drop", Link::DropFromTop, kOnFloor, kOnTop, false}),
                         [](const auto& info) { return std::string(info.param.label); });

class NavLinkScene : public NavTest {};

TEST_F(NavLinkScene, OnlyActiveLinksWithBothEndsJoinTheMesh) {
    floor();
    box("Platform", kPlatformCentre, kPlatformSize);
    // Two links that must not count: this one is switched off, and the one beside it, 1 m along z,
    // loses its end object. Either of them, if joined, would open a way up and make the path
    // Found.
    link(kFoot, kHead).gameObject().setActive(false);
    NavLink& endless = link(kFoot + Vec3(0.0f, 0.0f, 1.0f), kHead + Vec3(0.0f, 0.0f, 1.0f));
    engine_.destroy(*endless.end.get());
    frames(1);
    // The capture has to be open before the surface is made, since the message about the missing
    // end is expected from there on.
    LogCapture log;
    NavSurface& nav = surface();
    ASSERT_TRUE(nav.ready());
    EXPECT_TRUE(log.contains("NavLink on LinkStart has no end"));
    std::vector<Vec3> corners;
    // Partial and not Failed: both ends lie on the mesh, but no route joins the two levels.
    EXPECT_EQ(awaitPath(nav, nav.requestPath(kOnFloor, kOnTop), corners), PathState::Partial);
}

}  // namespace
}  // namespace sl::test
