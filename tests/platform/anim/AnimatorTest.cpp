/*
 * Drives a small rig through its controller and checks which state it is in and where its parts
 * stand. Parameters set by the test are weighed when a frame runs; a transition whose conditions
 * hold changes the state at once and then blends the pose over its fade, during which no other
 * transition is taken. Frames are 1/64 s, so a fade's length in frames is exact and poses can be
 * checked in mid-fade. The last tests feed in broken controllers and expect faults that point to
 * the offending place.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/data/ContentError.hpp"

namespace sl {
namespace {

// Standing moves only the arm; running lifts the rig itself. At 64 frames a second the fade into
// running takes 16 frames, the fade into the air 8.
constexpr const char* kRigClips = R"({"clips": {
    "stand": {"length": 1, "loop": true, "tracks": [{"child": "Arm", "keys": [{"time": 0, "position": [0, 0, 1]}]}]},
    "run": {"length": 1, "loop": true, "tracks": [{"keys": [{"time": 0, "position": [0, 1, 0]}]}]},
    "fall": {"length": 1, "tracks": [{"keys": [{"time": 0, "rotation": [0, 90, 0]}]}]}}})";

// The order of the transitions counts: airborne stands before running, so it wins when both hold.
// The two ways back to idle give no fade and therefore cut. The airborne state can be left only
// for idle, and only when grounded and slow at once.
constexpr const char* kRig = R"({"controllers": {"rig": {
    "parameters": {"grounded": true, "speed": 0.0},
    "entry": "idle",
    "states": {"idle": {"clip": "stand"}, "running": {"clip": "run"}, "airborne": {"clip": "fall"}},
    "transitions": [
        {"from": "idle", "to": "airborne", "fade": 0.125, "when": [{"parameter": "grounded", "is": false}]},
        {"from": "idle", "to": "running", "fade": 0.25, "when": [{"parameter": "speed", "above": 0.5}]},
        {"from": "running", "to": "idle", "when": [{"parameter": "speed", "below": 0.5}]},
        {"from": "airborne", "to": "idle", "when": [{"parameter": "grounded", "is": true},
                                                    {"parameter": "speed", "below": 0.5}]}]}}})";

class AnimatorTest : public test::AnimScene {
protected:
    // The controller names its clips, so they must be on the shelf before it is loaded.
    AnimatorTest() {
        loadClipList(kRigClips);
        loadControllerList(kRig);
    }

    /// A rig standing 2 m along x with an arm at its origin.
    Animator& rig() {
        // The offset of 2 m is the root's rest position, which the idle state leaves alone; the
        // tests recognise the rest pose by it.
        GameObject& root = engine_->createObject("WeaponRoot");
        root.setLocalPosition({2, 0, 0});
        // The arm is in place before the Animator wakes in the next step. addAwake keeps the
        // object inactive until the controller field has been read.
        arm_ = &engine_->createObject("Arm", &root);
        return addAwake<Animator>(root, {{"controller", "rig"}});
    }

    // Owned by the engine, and null until rig() has run.
    GameObject* arm_ = nullptr;
};

TEST_F(AnimatorTest, ACrossFadeBlendsFromThePreviousPoseOverItsLength) {
    Animator& animator = rig();
    frames(1);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_EQ(arm_->localPosition(), Vec3(0, 0, 1));

    animator.setFloat("speed", 1.0f);
    // Parts a state leaves alone fade to and from where they stood before the rig moved them.
    const struct {
        // Frames run since the step before, not in total: 4, 4 and 8 make 4, 8 and 16.
        int frames;
        Vec3 root;
        Vec3 arm;
    } steps[] = {{4, {1.5f, 0.25f, 0}, {0, 0, 0.75f}}, {4, {1, 0.5f, 0}, {0, 0, 0.5f}}, {8, {0, 1, 0}, {0, 0, 0}}};
    // After 4 of the fade's 16 frames a quarter is done: the root has gone from (2, 0, 0) towards
    // (0, 1, 0) as far as (1.5, 0.25, 0), and the arm from z = 1 back towards its rest at 0 as far
    // as 0.75. The first frame after the parameter changes already counts towards the fade.
    for (const auto& step : steps) {
        frames(step.frames);
        // The new state is the current one from the fade's first frame, not from its end.
        EXPECT_EQ(animator.currentState(), "running");
        EXPECT_NEAR(glm::distance(animator.gameObject().localPosition(), step.root), 0.0f, 1e-5f) << step.frames;
        EXPECT_NEAR(glm::distance(arm_->localPosition(), step.arm), 0.0f, 1e-5f) << step.frames;
    }
    EXPECT_FALSE(animator.isInTransition()) << "the fade is over after its 16 frames";

    animator.setFloat("speed", 0.0f);
    // One frame is enough to be wholly back in idle, and the root returns to its rest position
    // because idle has no track for it.
    frames(1);
    EXPECT_EQ(animator.gameObject().localPosition(), Vec3(2, 0, 0)) << "a transition without a fade cuts";
    EXPECT_FALSE(animator.isInTransition());
}

TEST_F(AnimatorTest, AFrozenGameHoldsTheFade) {
    Animator& animator = rig();
    animator.setFloat("speed", 1.0f);
    // Half of the 16 frames. The 40 frozen ones that follow would finish the fade several times
    // over if they counted, and the 8 after them must be exactly what is left.
    frames(8);
    engine_->setTimeScale(0.0f);
    frames(40);
    EXPECT_TRUE(animator.isInTransition());
    EXPECT_NEAR(animator.gameObject().localPosition().y, 0.5f, 1e-5f);
    engine_->setTimeScale(1.0f);
    frames(8);
    EXPECT_FALSE(animator.isInTransition());
}

// Parameters set on a rig in idle, its entry state, and the state expected one frame later.
struct TransitionCase {
    const char* name;
    bool grounded;
    float speed;
    const char* state;  ///< where the rig is a frame later
};

class AnimatorTransitions : public AnimatorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(AnimatorTransitions, TheFirstTransitionWhoseConditionsAllHoldIsTaken) {
    Animator& animator = rig();
    animator.setBool("grounded", GetParam().grounded);
    animator.setFloat("speed", GetParam().speed);
    frames(1);
    EXPECT_EQ(animator.currentState(), GetParam().state);
}

// A speed of exactly 0.5 does not pass "above" 0.5. In the last case both transitions out of idle
// hold, and the one listed first is taken.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorTransitions,
                         ::testing::Values(TransitionCase{"NothingHoldsSoItStays", true, 0.5f, "idle"},
                                           TransitionCase{"AFloatAboveItsThreshold", true, 0.6f, "running"},
                                           TransitionCase{"ABoolTurnedFalse", false, 0.0f, "airborne"},
                                           TransitionCase{"TheEarlierTransitionWins", false, 1.0f, "airborne"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EveryConditionOfATransitionMustHoldAndFadesAreNotInterrupted) {
    Animator& animator = rig();
    animator.setBool("grounded", false);
    frames(1);
    animator.setBool("grounded", true);
    animator.setFloat("speed", 1.0f);
    // Long enough for the 8-frame fade into the air to end, so it is the speed of 1 that holds the
    // rig there and not a running fade.
    frames(20);
    EXPECT_EQ(animator.currentState(), "airborne") << "landing waits for the speed to drop too";
    animator.setFloat("speed", 0.0f);
    frames(1);
    EXPECT_EQ(animator.currentState(), "idle");

    // The second half isolates the fade: the speed is already 0, so on landing both conditions
    // hold, and only the fade, at its second frame of 8, keeps the rig airborne.
    animator.setBool("grounded", false);
    frames(1);
    animator.setBool("grounded", true);
    frames(1);
    EXPECT_EQ(animator.currentState(), "airborne") << "no transition is taken while a fade runs";
    // Six of these frames end the fade, and the rest leave room for the transition to be taken; it
    // has waited without being lost.
    frames(8);
    EXPECT_EQ(animator.currentState(), "idle");
}

TEST_F(AnimatorTest, ParametersOfAnotherKindOrNameAreLeftAlone) {
    Animator& animator = rig();
    EXPECT_TRUE(animator.getBool("grounded")) << "parameters start as the controller gives them";
    // Three calls that must change nothing: a float for a bool parameter, a bool for a float
    // parameter, and a name the controller does not declare. Reading the undeclared name gives
    // false.
    animator.setFloat("grounded", 0.0f);
    animator.setBool("speed", true);
    animator.setBool("jump", true);
    EXPECT_TRUE(animator.getBool("grounded"));
    EXPECT_FLOAT_EQ(animator.getFloat("speed"), 0.0f);
    EXPECT_FALSE(animator.getBool("jump"));
    // Had any of the three got through to grounded or speed, a transition could now be taken.
    frames(1);
    EXPECT_EQ(animator.currentState(), "idle");
}

TEST_F(AnimatorTest, ADampedFloatEasesTowardsItsTargetOneStepPerCallWithoutOvershooting) {
    Animator& animator = rig();
    float previous = 0.0f;
    for (int call = 1; call <= 100; ++call) {  // ten seconds of fixed 0.1 s steps, five damping times
        // The arguments after the name are the target, the damping time and the time step. The
        // value moves with each call by the step it is given; no engine frame runs in this test.
        animator.setFloat("speed", 10.0f, 2.0f, 0.1f);
        const float value = animator.getFloat("speed");
        // Strictly greater on every call, so the approach may neither stall nor swing back, while
        // the next check forbids passing the target.
        EXPECT_GT(value, previous) << call;
        EXPECT_LE(value, 10.0f) << call;
        if (call == 1) {
            EXPECT_LT(value, 0.5f) << "a damping time of 2 s starts slowly";
        }
        // 20 calls of 0.1 s make 2 s, one damping time.
        if (call == 20) {
            EXPECT_NEAR(value, 5.9f, 0.3f) << "about 60 % of the way after one damping time";
        }
        previous = value;
    }
    EXPECT_GT(previous, 9.5f);
    // Only half a second, a quarter of the damping time, so the value must not have dropped to its
    // new target yet.
    for (int call = 0; call < 5; ++call)
        animator.setFloat("speed", 0.0f, 2.0f, 0.1f);
    EXPECT_GT(animator.getFloat("speed"), 0.0f) << "turning back eases too";
    animator.setFloat("speed", 3.0f, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(animator.getFloat("speed"), 3.0f) << "no damping time sets it at once";
}

struct BadControllerList {
    const char* controller;  ///< the body of the controller "rig" over the clips above
    const char* where;
};

// Built on AnimatorTest for its clips: without "stand" and "run" on the shelf, every case would
// stop at an unknown clip instead of at the fault it is meant to show.
class ControllerListFault : public AnimatorTest, public ::testing::WithParamInterface<BadControllerList> {};

TEST_P(ControllerListFault, NamesTheFileAndThePathOfTheFault) {
    try {
        // The case gives only the controller's body. Wrapped like this it becomes the controller
        // "rig", which is why every expected path starts with /controllers/rig.
        loadControllerList(std::string(R"({"controllers": {"rig": )") + GetParam().controller + "}}");
        FAIL() << "no fault";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("content/anim/controllers.json"), std::string::npos) << message;
        EXPECT_EQ(e.jsonPath(), GetParam().where) << message;
    }
}

// A macro and not a constant, because the cases paste it between raw strings and only literals are
// joined by the compiler.
#define STATES R"("states": {"idle": {"clip": "stand"}, "running": {"clip": "run"}})"
// The path goes as deep as the fault allows. A condition on an undeclared parameter is blamed at
// its "parameter" member, a threshold that is no number at "above", but "above" used on a bool
// blames the whole condition, as each part is valid by itself. An entry that is missing and one
// that names no state share one path.
INSTANTIATE_TEST_SUITE_P(
    Faults, ControllerListFault,
    ::testing::Values(
        BadControllerList{R"({"entry": "idle", "states": {"idle": {"clip": "crouch"}}})",
                          "/controllers/rig/states/idle/clip"},
        BadControllerList{R"({"entry": "idle", "states": {"idle": {}}})", "/controllers/rig/states/idle/clip"},
        BadControllerList{R"({"entry": "idle", "states": {"idle": {"clip": "stand", "loop": true}}})",
                          "/controllers/rig/states/idle/loop"},
        BadControllerList{R"({"entry": "idle", "states": {}})", "/controllers/rig/states"},
        BadControllerList{"{" STATES "}", "/controllers/rig/entry"},
        BadControllerList{R"({"entry": "prone", )" STATES "}", "/controllers/rig/entry"},
        BadControllerList{R"({"entry": "idle", "layers": [], )" STATES "}", "/controllers/rig/layers"},
        BadControllerList{R"({"entry": "idle", "parameters": {"mode": "fast"}, )" STATES "}",
                          "/controllers/rig/parameters/mode"},
        BadControllerList{R"({"entry": "idle", )" STATES R"(, "transitions": [{"from": "idle", "to": "prone",
                             "when": [{"parameter": "speed", "above": 1}]}]})",
                          "/controllers/rig/transitions/0/to"},
        BadControllerList{R"({"entry": "idle", )" STATES R"(, "transitions": [{"from": "idle", "to": "running",
                             "when": []}]})",
                          "/controllers/rig/transitions/0/when"},
        BadControllerList{R"({"entry": "idle", )" STATES R"(, "transitions": [{"from": "idle", "to": "running",
                             "fade": -1, "when": [{"parameter": "speed", "above": 1}]}]})",
                          "/controllers/rig/transitions/0/fade"},
        BadControllerList{R"({"entry": "idle", )" STATES R"(, "transitions": [{"from": "idle", "to": "running",
                             "when": [{"parameter": "speed", "above": 1}]}]})",
                          "/controllers/rig/transitions/0/when/0/parameter"},
        BadControllerList{R"({"entry": "idle", "parameters": {"grounded": true}, )" STATES R"(, "transitions": [
                             {"from": "idle", "to": "running", "when": [{"parameter": "grounded", "above": 1}]}]})",
                          "/controllers/rig/transitions/0/when/0"},
        BadControllerList{R"({"entry": "idle", "parameters": {"speed": 0.0}, )" STATES R"(, "transitions": [
                             {"from": "idle", "to": "running", "when": [{"parameter": "speed", "above": "fast"}]}]})",
                          "/controllers/rig/transitions/0/when/0/above"}));
#undef STATES

TEST_F(AnimatorTest, ASceneNamingAnUnknownControllerIsAContentFault) {
    try {
        // The name is looked up while the scene's fields are read or the object wakes, both inside
        // addAwake, so the fault surfaces here and no frame is needed.
        addAwake<Animator>(engine_->createObject("Head"), {{"controller", "head_rig"}});
        FAIL() << "no fault";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("no animator controller called \"head_rig\""), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace sl
