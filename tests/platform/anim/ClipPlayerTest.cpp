/*
 * Checks how a ClipPlayer runs keyframed clips on a game object: which clip is playing, for how
 * many frames, and where the pose rests afterwards. The fixture loads one clip list; the tests
 * then build a model with a player, step whole frames and read back state and positions. Clip
 * lengths are whole numbers of frames and the shot's keys form a straight ramp, so a position
 * tells how much of the clip has played.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.hpp"
#include "platform/anim/ClipPlayer.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/data/ContentError.hpp"

namespace sl {
namespace {

// At 64 frames a second: the shot kick lasts 16 frames, the draw 8.
constexpr const char* kPistolClips = R"({"clips": {
    "fire": {"length": 0.25, "tracks": [
        {"keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 0.25, "position": [0, 0, -1]}]},
        {"child": "Slide", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 0.25, "position": [0, 0, -0.5]}]}]},
    "draw": {"length": 0.125, "tracks": [
        {"keys": [{"time": 0, "rotation": [40, 0, 0]}, {"time": 0.125, "rotation": [0, 0, 0]}]}]},
    "idle": {"length": 0.5, "loop": true, "tracks": []}}})";

class ClipPlayerTest : public test::AnimScene {
protected:
    // Players find their clips by name, so the list is loaded before a test builds one.
    ClipPlayerTest() { loadClipList(kPistolClips); }

    /// A pistol model with a slide, its player holding the shot and idle clips and drawing by default.
    ClipPlayer& pistol(const Json& extra = Json::object()) {
        GameObject& model = engine_->createObject("Pistol");
        slide_ = &engine_->createObject("Slide", &model);
        Json fields = {{"clips", {"fire", "idle"}}, {"defaultClip", "draw"}};
        // Replaces whole keys: an extra clips list takes the place of fire and idle instead of
        // adding to them.
        fields.update(extra);
        return addAwake<ClipPlayer>(model, fields);
    }
    // The shot moves the model from 0 to -1 over 16 frames, so each frame adds -0.0625 and z shows
    // the time played.
    static float z(const ClipPlayer& player) { return player.gameObject().localPosition().z; }

    // Null until pistol() runs; then the child that the shot's second track moves.
    GameObject* slide_ = nullptr;
};

TEST_F(ClipPlayerTest, PlaysANamedClipOnTheModelAndItsPartsUntilItEnds) {
    ClipPlayer& player = pistol();
    EXPECT_FALSE(player.isPlaying());
    ASSERT_TRUE(player.play("fire"));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(player.isPlaying("fire"));
    EXPECT_FALSE(player.isPlaying("idle"));
    // 8 of 16 frames is half of each track's travel: -1 for the model, -0.5 for the slide.
    frames(8);
    EXPECT_FLOAT_EQ(z(player), -0.5f);
    EXPECT_FLOAT_EQ(slide_->localPosition().z, -0.25f);
    frames(7);
    EXPECT_TRUE(player.isPlaying());
    frames(1);
    EXPECT_FALSE(player.isPlaying()) << "a clip of 16 frames is over on its 16th";
    EXPECT_FLOAT_EQ(z(player), -1.0f) << "it ends on its last pose";
    frames(3);
    EXPECT_FLOAT_EQ(z(player), -1.0f);
}

TEST_F(ClipPlayerTest, OneClipPlaysAtATimeAndStopHoldsThePose) {
    ClipPlayer& player = pistol();
    player.play("fire");
    frames(4);
    EXPECT_FALSE(player.play("reload")) << "a clip the player lacks";
    EXPECT_TRUE(player.isPlaying("fire")) << "an unknown name leaves the playing clip alone";
    player.play("idle");
    EXPECT_FALSE(player.isPlaying("fire"));
    EXPECT_TRUE(player.isPlaying("idle"));
    // The shot starts again from its first key: 4 frames later z is -0.25, where resuming the
    // earlier play would give -0.5.
    player.play("fire");
    frames(4);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    frames(4);
    EXPECT_FLOAT_EQ(z(player), -0.25f);
    player.play("idle");
    // Idle lasts 32 frames, so 200 frames take it round more than six times.
    frames(200);
    EXPECT_TRUE(player.isPlaying()) << "a looping clip runs until stopped";
}

TEST_F(ClipPlayerTest, ClipLengthsAndSpeedsArePerClip) {
    ClipPlayer& player = pistol();
    EXPECT_FLOAT_EQ(player.clipLength("fire"), 0.25f);
    // Draw is named only as the default clip, not in the clips list, yet the player knows it by
    // name. An unknown name gives length 0, not a fault.
    EXPECT_FLOAT_EQ(player.clipLength("draw"), 0.125f);
    EXPECT_FLOAT_EQ(player.clipLength("reload"), 0.0f);
    // At double speed the 16 frames of the shot take 8, so it still runs after 7 and is over on
    // the next.
    player.setSpeed("fire", 2.0f);
    EXPECT_FLOAT_EQ(player.speed("fire"), 2.0f);
    EXPECT_FLOAT_EQ(player.speed("idle"), 1.0f);
    for (int shot = 0; shot < 2; ++shot) {  // the speed outlasts the play it was set for
        player.play("fire");
        frames(7);
        EXPECT_TRUE(player.isPlaying()) << shot;
        frames(1);
        EXPECT_FALSE(player.isPlaying()) << shot;
    }
    player.play("draw");
    // Draw lasts 8 frames at speed 1; with the shot's speed it would be over after 4.
    frames(7);
    EXPECT_TRUE(player.isPlaying("draw")) << "another clip keeps its own speed";
}

TEST_F(ClipPlayerTest, TheDefaultClipPlaysWithoutANameAndOnActivationWhenAsked) {
    ClipPlayer& player = pistol();
    ASSERT_NE(player.defaultClip(), nullptr);
    EXPECT_EQ(player.defaultClip()->name, "draw");
    EXPECT_FALSE(player.isPlaying()) << "nothing plays by itself unless asked";
    ASSERT_TRUE(player.playDefault());
    EXPECT_TRUE(player.isPlaying("draw"));

    GameObject& knife = engine_->createObject("Knife");
    ClipPlayer& melee = addAwake<ClipPlayer>(knife, {{"defaultClip", "draw"}, {"playAutomatically", true}});
    EXPECT_TRUE(melee.isPlaying("draw"));
    frames(8);
    EXPECT_FALSE(melee.isPlaying());
    knife.setActive(false);
    knife.setActive(true);
    EXPECT_TRUE(melee.isPlaying("draw")) << "each showing plays it again";

    ClipPlayer& bare = addAwake<ClipPlayer>(engine_->createObject("Bare"), {{"clips", {"fire"}}});
    EXPECT_FALSE(bare.playDefault());
}

TEST_F(ClipPlayerTest, AFrozenGameHoldsThePoseAndTheClip) {
    ClipPlayer& player = pistol();
    player.play("fire");
    frames(4);
    engine_->setTimeScale(0.0f);
    // Frozen frames do not count towards the clip: the 4 before and the 12 after make up its 16.
    frames(50);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FLOAT_EQ(z(player), -0.25f);
    engine_->setTimeScale(1.0f);
    frames(12);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, APartTheModelLacksMovesNothingAndTheRestStillPlays) {
    // There is no Slide child here, so the shot's second track has no target while the first still
    // moves the model itself.
    GameObject& revolver = engine_->createObject("Revolver");
    ClipPlayer& player = addAwake<ClipPlayer>(revolver, {{"clips", {"fire"}}});
    player.play("fire");
    frames(8);
    EXPECT_FLOAT_EQ(z(player), -0.5f);
}

/// Fires whenever its model's player has no clip running, as a gun does.
class Trigger final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Trigger";
    int shots = 0;

protected:
    // Needs a ClipPlayer on the same object. The running clip serves as the cooldown, so the rate
    // of fire follows from the clip's length and speed.
    void update() override {
        auto* player = gameObject().getComponent<ClipPlayer>();
        if (player->isPlaying()) return;
        player->play("fire");
        ++shots;
    }
};

TEST_F(ClipPlayerTest, AClipStartedInAnUpdateGatesTheNextByExactlyItsLength) {
    registerClass<Trigger>(classes_);
    ClipPlayer& player = pistol();
    Trigger& trigger = engine_->addBehaviour<Trigger>(player.gameObject());
    // Shots fall on frames 1, 17, 33 and 49. At double speed they come every 8 frames, from 65 to
    // 121, which adds 8. One frame lost per shot would still give 4 here, but only 11 in the end.
    frames(64);
    EXPECT_EQ(trigger.shots, 4) << "a quarter-second kick allows four shots a second";
    player.setSpeed("fire", 2.0f);
    frames(64);
    EXPECT_EQ(trigger.shots, 12);
}

TEST_F(ClipPlayerTest, ASceneNamingAnUnknownClipIsAContentFault) {
    try {
        // The unknown name faults while the player is being set up, unlike play(), which just
        // returns false for one.
        pistol({{"clips", {"fire", "reload"}}});
        FAIL() << "no fault";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), Fault::MissingReference);
        EXPECT_NE(std::string(e.what()).find("no animation clip called \"reload\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace sl
