// An agent's senses: what its eyes see (cone, distance, a ray that walls stop and its own body
// does not), how many rays a look may cast, what it remembers and what it hears.

#include <gtest/gtest.h>

#include <algorithm>

#include "MindTestSupport.hpp"
#include "platform/ai/AgentSenses.hpp"

namespace sl::test {
namespace {

// Drives AgentSenses directly, with no soldier round it: the tests place bodies, call `look` or
// `listen` with a time of their own choosing, then read the memories back. Time is an argument, so
// seconds of forgetting need no stepped frames.
class Senses : public MindTest {
protected:
    /// A looker at `at` facing +z, with a body of its own round its eye.
    GameObject& looker(const Vec3& at) {
        GameObject& o = dummy("Looker", at);
        frames(1);
        return o;
    }
    // Takes one look from 1.6 m above the feet with `foe` as the whole list, then reads its
    // memory. False covers two cases, a foe with no memory and one remembered but out of sight, so
    // a test that must tell them apart asks memoryOf itself.
    bool sees(AgentSenses& senses, const GameObject& self, const GameObject& foe, double now = 1.0) {
        const std::vector<Fighter> foes{{const_cast<GameObject*>(&foe), AgentSide::Ally, false}};
        senses.look(self, self.position() + kUp * 1.6f, self.forward(), foes, now, &world());
        const Sighting* s = senses.memoryOf(foe);
        return s && s->visible;
    }
};

TEST_F(Senses, SeeWhatIsInTheConeWithinRangeAndNotBehindAWall) {
    struct Case {
        const char* label;
        Vec3 offset;    ///< of the foe's feet from the looker's
        Vec3 wallSize;  ///< of a wall halfway, none when zero
        bool seen;
    };
    // For the walls, take the ray's height halfway: from an eye at 1.6 to a point h up the body it
    // is (1.6 + h) / 2. That is 1.7 at most for a body 1.8 high, under the 3 m wall, and at least
    // 0.8, the top of the crate.
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, 10.0f}, Vec3(0.0f), true},
        {"beyond the view distance", {0.0f, 0.0f, 50.0f}, Vec3(0.0f), false},
        {"inside the cone's edge", {7.0f, 0.0f, 10.0f}, Vec3(0.0f), true},  // 35 degrees off
        {"outside the cone", {10.0f, 0.0f, 2.0f}, Vec3(0.0f), false},       // 79 degrees off
        {"at its back but close enough to feel", {0.0f, 0.0f, -2.0f}, Vec3(0.0f), true},
        {"at its back", {0.0f, 0.0f, -6.0f}, Vec3(0.0f), false},
        {"behind a wall", {0.0f, 0.0f, 10.0f}, {3.0f, 3.0f, 0.3f}, false},
        {"over a low crate", {0.0f, 0.0f, 10.0f}, {3.0f, 0.8f, 0.3f}, true},
    };
    float lane = -150.0f;
    for (const Case& c : cases) {
        // Bodies and walls of earlier cases stay in the scene. The lanes lie 40 m apart along x
        // and no foe stands more than 10 m to the side, so the old ones do not get in a ray's way.
        lane += 40.0f;  // each case far from the others
        const Vec3 at{lane, 0.0f, 0.0f};
        GameObject& self = looker(at);
        GameObject& foe = dummy("Foe", at + c.offset);
        if (c.wallSize != Vec3(0.0f)) wall(at + c.offset * 0.5f, c.wallSize);
        frames(1);
        // New senses for each case, so that no memory carries over.
        AgentSenses senses;
        EXPECT_EQ(sees(senses, self, foe), c.seen) << c.label;
    }
}

// The shield stands at z 9.5, before the torso's front at 9.85, so a look that accepted only a hit
// on the torso would report the foe as hidden.
TEST_F(Senses, AFoesOwnPartsCountAsSeeingIt) {
    GameObject& self = looker(Vec3(0.0f));
    GameObject& foe = dummy("Foe", {0.0f, 0.0f, 10.0f});
    // A shield held before its body: the ray strikes the foe's own part first.
    box("Shield", {0.0f, 1.2f, 9.5f}, {1.0f, 1.0f, 0.1f}).setParent(&foe);
    frames(1);
    AgentSenses senses;
    EXPECT_TRUE(sees(senses, self, foe));
}

// The numbers fit exactly: of three rays, two go to the nearest foes, which leaves one a look for
// the other six, and six looks reach them all. Distance grows with the index, from 9.4 m to 16 m,
// so foes 0 and 1 are the nearest.
TEST_F(Senses, ALookCastsNoMoreRaysThanItsBudgetAndReachesEveryFoeInTurn) {
    GameObject& self = looker(Vec3(0.0f));
    std::vector<Fighter> foes;
    for (int i = 0; i < 8; ++i)
        foes.push_back({&dummy("Foe" + std::to_string(i), {i * 1.5f - 5.0f, 0.0f, 8.0f + i}), AgentSide::Ally, false});
    frames(1);
    AgentSenses senses;
    senses.def.raysPerLook = 3;
    for (int look = 0; look < 6; ++look) {
        senses.look(self, self.position() + kUp * 1.6f, self.forward(), foes, 1.0 + look * 0.1, &world());
        EXPECT_EQ(senses.raysLastLook(), 3) << "look " << look;
    }
    for (const Fighter& foe : foes) {
        const Sighting* s = senses.memoryOf(*foe.object);
        // Asks for `known`, not `visible`, since a far foe gets a ray only at some of the looks.
        EXPECT_TRUE(s && s->known) << foe.object->name() << " was never looked at";
    }
    // The nearest two get a ray at every look.
    EXPECT_TRUE(senses.memoryOf(*foes[0].object)->visible);
    EXPECT_TRUE(senses.memoryOf(*foes[1].object)->visible);
}

// One AgentSenses lives through all the cases, so their order matters. The reversed list fails if
// memories are matched by place in the list and not by object. Foes 0 and 2 are then dropped, and
// 2 comes back while 0 stays forgotten.
TEST_F(Senses, EachListedFoeHasOneMemoryWhateverTheOrderAndAnUnlistedOneIsForgotten) {
    GameObject& self = looker(Vec3(0.0f));
    std::vector<GameObject*> all;
    for (int i = 0; i < 4; ++i)
        all.push_back(&dummy("Foe" + std::to_string(i), {i * 2.0f - 3.0f, 0.0f, 10.0f}));
    frames(1);
    struct Case {
        const char* label;
        std::vector<int> listed;  ///< indices into `all`, in the roster's order of this look
    };
    const Case cases[] = {
        {"first look", {0, 1, 2, 3}},
        {"the same foes in reverse", {3, 2, 1, 0}},
        {"two gone", {1, 3}},
        {"one back, another order", {2, 1, 3}},
    };
    AgentSenses senses;
    double now = 1.0;
    for (const Case& c : cases) {
        std::vector<Fighter> foes;
        for (int i : c.listed)
            foes.push_back({all[static_cast<std::size_t>(i)], AgentSide::Ally, false});
        // `now` moves on before the look, so the first one is at 1.1. All four foes stand in the
        // open, at most 17 degrees off, hence the exact count below.
        senses.look(self, self.position() + kUp * 1.6f, self.forward(), foes, now += 0.1, &world());
        EXPECT_EQ(senses.visibleCount(), static_cast<int>(c.listed.size())) << c.label;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const bool listed = std::find(c.listed.begin(), c.listed.end(), static_cast<int>(i)) != c.listed.end();
            EXPECT_EQ(senses.memoryOf(*all[i]) != nullptr, listed) << c.label << ", " << all[i]->name();
        }
    }
}

TEST_F(Senses, RememberWhereAFoeWasLastSeenForAWhile) {
    GameObject& self = looker(Vec3(0.0f));
    GameObject& foe = dummy("Foe", {0.0f, 0.0f, 10.0f});
    // Clear of the first line of sight along x = 0, but on the second: the line from the origin to
    // (8, 10) passes (4, 5), the middle of the wall.
    wall({4.0f, 0.0f, 5.0f}, {0.3f, 3.0f, 3.0f});
    frames(1);
    AgentSenses senses;
    senses.def.memorySeconds = 5.0f;
    ASSERT_TRUE(sees(senses, self, foe, 1.0));
    foe.setPosition({8.0f, 0.0f, 10.0f});  // behind the wall now
    frames(1);
    EXPECT_FALSE(sees(senses, self, foe, 2.0));
    const Sighting* s = senses.memoryOf(foe);
    ASSERT_TRUE(s);
    // The memory keeps the place and time of the last sighting, not where the foe is now.
    EXPECT_EQ(s->lastSeen, Vec3(0.0f, 0.0f, 10.0f));
    EXPECT_DOUBLE_EQ(s->lastSeenTime, 1.0);
    // Last seen at 1.0 with 5 s of memory, the foe is still remembered at 2.0 and forgotten at
    // 6.5. It is listed in every look, so only age can drop it.
    EXPECT_FALSE(sees(senses, self, foe, 6.5));
    EXPECT_EQ(senses.memoryOf(foe), nullptr) << "forgotten after its memory's time";
}

TEST_F(Senses, HearNoisesWithinBothTheNoisesReachAndTheirOwnHearing) {
    GameObject& self = looker(Vec3(0.0f));
    GameObject& other = dummy("Other", {50.0f, 0.0f, 0.0f});
    AgentSenses senses;
    senses.def.hearingRadius = 30.0f;
    struct Case {
        const char* label;
        float distance;
        float radius;
        bool ownNoise;
        double time;
        bool heard;
    };
    // Each silent case breaks a single condition: 35 m is inside the noise's 40 but past the 30 of
    // hearing, and 10 m is within hearing but past a reach of 5.
    const Case cases[] = {
        {"a shot in reach", 10.0f, 40.0f, false, 1.0, true},
        {"beyond its hearing", 35.0f, 40.0f, false, 1.0, false},
        {"beyond the noise's reach", 10.0f, 5.0f, false, 1.0, false},
        {"its own shot", 10.0f, 40.0f, true, 1.0, false},
        {"an old noise", 10.0f, 40.0f, false, 0.2, false},
    };
    for (const Case& c : cases) {
        // A noise left from the case before could be heard in this one.
        NoiseBoard::clear();
        NoiseBoard::report({.position = {c.distance, 0.0f, 0.0f},
                            .radius = c.radius,
                            .time = c.time,
                            .source = c.ownNoise ? self.ref() : other.ref()});
        // The 0.5 is the time from which noises count: one made at 0.2 is too old, one made at 1.0
        // is heard.
        EXPECT_EQ(senses.listen(self, self.position() + kUp * 1.6f, 0.5).has_value(), c.heard) << c.label;
    }
}

}  // namespace
}  // namespace sl::test
