/*
 * Checks animation clips from their JSON text to the pose they give. The list is loaded into the
 * asset shelf, a clip is fetched by name, and a track is sampled at a time against a rest pose
 * that fills in whatever the track does not key. Sampling holds the outer keys and never wraps;
 * turning a running time into a time within the clip is a separate step, tested on its own. Broken
 * lists must be refused with the file's name and the exact JSON path of the fault.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.hpp"
#include "platform/data/ContentError.hpp"

namespace sl {
namespace {

// The object's own track keys at 0.2 s and 0.6 s; the bolt's from 0 to 1 s; the last track turns
// across the half turn, where the long way round would swing the model through its back.
constexpr const char* kKick = R"({"clips": {"kick": {"length": 1, "tracks": [
    {"keys": [{"time": 0.2, "position": [0, 0, 0], "rotation": [0, 0, 0]},
              {"time": 0.6, "position": [0, 0, -1], "rotation": [0, 90, 0]}]},
    {"child": "Bolt", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [0, 0, 2]}]},
    {"child": "Sight", "keys": [{"time": 0, "rotation": [0, 170, 0]}, {"time": 1, "rotation": [0, -170, 0]}]}]}}})";

using AnimationClipTest = test::AnimScene;

// One sampling of the kick clip: track is the index in its list, so 0 is the object itself, 1 the
// Bolt and 2 the Sight.
struct SampleCase {
    const char* name;
    std::size_t track;
    float time;
    Vec3 position;
    float yaw;  ///< degrees
};

class ClipSampling : public test::AnimScene, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(ClipSampling, GivesThePoseOfTheKeysAroundTheTime) {
    loadClipList(kKick);
    const SampleCase& c = GetParam();
    // Unlike any key on purpose, so that a value taken from the rest pose shows: the Bolt has no
    // rotation keys and keeps yaw 30, the Sight has no position keys and stays at (5, 5, 5).
    const LocalPose rest{{5, 5, 5}, quatFromEuler({0, 30, 0})};
    const LocalPose pose = clip("kick")->tracks[c.track].sample(c.time, rest);
    EXPECT_NEAR(glm::distance(pose.position, c.position), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(pose.rotation, quatFromEuler({0, c.yaw, 0}))), 1.0f, 1e-5f)
        << "yaw " << eulerFromQuat(pose.rotation).y;
}

// At 0.4 s the first track is halfway between its keys at 0.2 and 0.6, which gives z = -0.5 and
// yaw 45. The Sight goes from 170 to -170 degrees, 20 degrees by the short arc, so its middle is
// 180; the long way would pass through 0.
INSTANTIATE_TEST_SUITE_P(Cases, ClipSampling,
                         ::testing::Values(SampleCase{"BeforeTheFirstKeyHoldsIt", 0, 0.1f, {0, 0, 0}, 0},
                                           SampleCase{"BetweenKeysBlends", 0, 0.4f, {0, 0, -0.5f}, 45},
                                           SampleCase{"AfterTheLastKeyHoldsIt", 0, 0.9f, {0, 0, -1}, 90},
                                           SampleCase{"PastTheEndHoldsTheLastKey", 0, 7.0f, {0, 0, -1}, 90},
                                           SampleCase{"AChildTrackHasItsOwnKeys", 1, 0.25f, {0, 0, 0.5f}, 30},
                                           SampleCase{"RotationTakesTheShortArc", 2, 0.5f, {5, 5, 5}, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

// For a length of 0.5 s, 0.7 s wraps to 0.2 when the clip loops and stops at 0.5 when it does not.
// "draw" gives no loop member, so a clip plays once by default.
TEST_F(AnimationClipTest, ALoopingClipWrapsAndAOneShotHoldsItsEnd) {
    loadClipList(R"({"clips": {"walk": {"length": 0.5, "loop": true, "tracks": []},
                               "draw": {"length": 0.5, "tracks": []}}})");
    EXPECT_FLOAT_EQ(clip("walk")->clipTime(0.7f), 0.2f);
    EXPECT_FLOAT_EQ(clip("draw")->clipTime(0.7f), 0.5f);
    EXPECT_FLOAT_EQ(clip("draw")->clipTime(0.3f), 0.3f);
}

TEST_F(AnimationClipTest, TheEngineContentClipsAndControllersLoad) {
    // Clips go first, because controllers name their clips and a name that is not on the shelf is
    // a fault.
    loadAnimationClips(std::string(STRIKELINE_CONTENT_DIR) + "/anim/clips.json", "content/anim/clips.json", assets_);
    loadAnimatorControllers(std::string(STRIKELINE_CONTENT_DIR) + "/anim/controllers.json",
                            "content/anim/controllers.json", assets_);
    EXPECT_FALSE(assets_.library<const AnimationClip>().names().empty());
    EXPECT_FALSE(assets_.library<const AnimatorController>().names().empty());
}

// where is the JSON path that the error must carry; an empty path means the document's root.
struct BadClipList {
    const char* text;
    const char* where;
};

class ClipListFault : public test::AnimScene, public ::testing::WithParamInterface<BadClipList> {};

TEST_P(ClipListFault, NamesTheFileAndThePathOfTheFault) {
    try {
        loadClipList(GetParam().text);
        // Reached only if the bad list was accepted. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "no fault";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("content/anim/clips.json"), std::string::npos) << message;
        EXPECT_EQ(e.jsonPath(), GetParam().where) << message;
    }
}

// A missing member is reported at the path where it should stand, an unknown one at its own path.
// Key times must lie within the clip's length and strictly increase, so the second of two equal
// times is the one blamed. A key with neither position nor rotation is blamed as a whole.
INSTANTIATE_TEST_SUITE_P(
    Faults, ClipListFault,
    ::testing::Values(
        BadClipList{R"({"animations": {}})", ""}, BadClipList{R"({"clips": {"a": {"tracks": []}}})", "/clips/a/length"},
        BadClipList{R"({"clips": {"a": {"length": 0, "tracks": []}}})", "/clips/a/length"},
        BadClipList{R"({"clips": {"a": {"length": 1, "speed": 2, "tracks": []}}})", "/clips/a/speed"},
        BadClipList{R"({"clips": {"a": {"length": 1}}})", "/clips/a/tracks"},
        BadClipList{R"({"clips": {"a": {"length": 1, "tracks": [{"child": "Bolt", "keys": []}]}}})",
                    "/clips/a/tracks/0/keys"},
        BadClipList{R"({"clips": {"a": {"length": 1, "tracks": [{"bone": "Bolt", "keys": []}]}}})",
                    "/clips/a/tracks/0/bone"},
        BadClipList{R"({"clips": {"a": {"length": 1, "tracks": [{"keys": [{"position": [0, 0, 0]}]}]}}})",
                    "/clips/a/tracks/0/keys/0/time"},
        BadClipList{R"({"clips": {"a": {"length": 1, "tracks": [{"keys": [{"time": 1.5, "position": [0, 0, 0]}]}]}}})",
                    "/clips/a/tracks/0/keys/0/time"},
        BadClipList{R"({"clips": {"a": {"length": 1, "tracks": [{"keys": [{"time": 0.5, "position": [0, 0, 0]},
                                                                       {"time": 0.5, "position": [1, 0, 0]}]}]}}})",
                    "/clips/a/tracks/0/keys/1/time"},
        BadClipList{R"({"clips": {"a": {"length": 1, "tracks": [{"keys": [{"time": 0, "position": [0, 0]}]}]}}})",
                    "/clips/a/tracks/0/keys/0/position"},
        BadClipList{R"({"clips": {"a": {"length": 1, "tracks": [{"keys": [{"time": 0, "scale": [1, 1, 1]}]}]}}})",
                    "/clips/a/tracks/0/keys/0/scale"},
        BadClipList{R"({"clips": {"a": {"length": 1, "tracks": [{"keys": [{"time": 0}]}]}}})",
                    "/clips/a/tracks/0/keys/0"}));

}  // namespace
}  // namespace sl
