/*
 * Checks the two ways a behaviour puts work off: coroutines that wait in game time, and single
 * operation calls made after a delay. Both are counted in frames, which these tests step by hand:
 * a sequence writes to a list or notes its end frame, while a called operation leaves a line in a
 * journal. The tests then change the time scale, end the owner, or stop and cancel the work, and
 * look at what still ran and when. A plain test frame is 0.02 seconds long, so 0.1 seconds are 5
 * frames.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "platform/core/Log.hpp"

namespace sl {
namespace {

using test::Calls;
using test::Target;

class TimedSequence : public test::EngineTest {
protected:
    // Asks the scheduler itself, so a sequence that was removed can be told from one that is
    // merely still waiting.
    int routinesOf(const Behaviour& owner) { return engine_.scheduler().routineCount(owner); }
};

using Steps = std::vector<std::string>;

// The list is held by reference across the wait, so it has to outlive the sequence. A list that
// stays at "before" shows that the sequence was never resumed.
Routine twoSteps(Steps& steps, double seconds) {
    steps.push_back("before");
    co_await wait(seconds);
    steps.push_back("after");
}

// Writes only after its wait, so an `endFrame` still at 0 means the sequence is waiting.
Routine noteEndFrame(const Engine& engine, double seconds, std::uint64_t& endFrame) {
    co_await wait(seconds);
    endFrame = engine.time().frameCount;
}

TEST_F(TimedSequence, RunsAtOnceUpToItsFirstWaitAndOnInALaterFrame) {
    Target& owner = target("Owner");
    Steps steps;
    owner.startRoutine(twoSteps(steps, 0.0));
    EXPECT_EQ(steps, (Steps{"before"}));
    EXPECT_EQ(routinesOf(owner), 1);
    frames(1);
    EXPECT_EQ(steps, (Steps{"before", "after"}));
    EXPECT_EQ(routinesOf(owner), 0);
}

TEST_F(TimedSequence, AWaitEndsOnTheFrameItsGameTimeIsReached) {
    struct Case {
        double dt;
        double seconds;
        std::uint64_t frames;
    };
    // A wait ends on the first frame whose summed time reaches it: 0.03 at 0.02 a frame is short
    // after one frame (0.02) and met after two (0.04).
    const Case cases[] = {
        {0.02, 2.0, 100},  // summed frame times fall a hair short of 2: still the 100th frame
        {0.02, 0.5, 25},       {0.02, 0.03, 2}, {0.1, 0.3, 3},
        {1.0 / 60.0, 1.0, 60}, {0.02, 0.0, 1},  // nothing to wait for still waits for the next frame
    };
    Target& owner = target("Owner");
    for (const Case& c : cases) {
        SCOPED_TRACE("wait(" + std::to_string(c.seconds) + ") at dt " + std::to_string(c.dt));
        // Some frames pass first, so the wait has to be measured from its own start and not from
        // the start of the engine.
        for (int i = 0; i < 7; ++i)
            engine_.step(c.dt);
        const std::uint64_t startFrame = engine_.time().frameCount;
        std::uint64_t endFrame = 0;
        owner.startRoutine(noteEndFrame(engine_, c.seconds, endFrame));
        // Five frames more than expected let a late end show its real number. Had the sequence not
        // ended at all, `endFrame` would be 0 and the unsigned subtraction below would wrap to a
        // huge value, which fails too.
        for (std::uint64_t i = 0; i < c.frames + 5; ++i)
            engine_.step(c.dt);
        EXPECT_EQ(endFrame - startFrame, c.frames);
    }
}

TEST_F(TimedSequence, TheTimeScaleStretchesWaitsAndZeroFreezesThem) {
    Target& owner = target("Owner");
    std::uint64_t endFrame = 0;
    // At half speed a frame of 0.02 adds 0.01 of game time, so one second takes 100 frames instead
    // of 50.
    engine_.setTimeScale(0.5f);
    owner.startRoutine(noteEndFrame(engine_, 1.0, endFrame));
    frames(99);
    EXPECT_EQ(endFrame, 0u);
    frames(1);
    EXPECT_EQ(endFrame, 100u);

    endFrame = 0;
    engine_.setTimeScale(0.0f);
    owner.startRoutine(noteEndFrame(engine_, 0.1, endFrame));
    // Frames are still counted while time stands still: the count goes from 100 to 600, and the
    // wait of 0.1 then needs 5 more, which gives 605.
    frames(500);
    EXPECT_EQ(endFrame, 0u);
    engine_.setTimeScale(1.0f);
    frames(5);
    EXPECT_EQ(endFrame, 605u);
}

TEST_F(TimedSequence, EndsWhereItStandsWhenItsObjectGoesAway) {
    struct Case {
        const char* what;
        std::function<void(Engine&, Target&)> endIt;
    };
    const Case cases[] = {
        {"object deactivated", [](Engine&, Target& t) { t.gameObject().setActive(false); }},
        {"parent deactivated", [](Engine&, Target& t) { t.gameObject().parent()->setActive(false); }},
        {"object destroyed", [](Engine& e, Target& t) { e.destroy(t.gameObject()); }},
        {"parent destroyed", [](Engine& e, Target& t) { e.destroy(*t.gameObject().parent()); }},
        {"stopped", [](Engine&, Target& t) { t.stopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& holder = engine_.createObject("Holder");
        // Checked references tell afterwards whether the objects still live. In the destroying
        // rows the plain references `holder` and `owner` must not be used once the next frame has
        // run.
        const ObjectRef holderRef = holder.ref();
        Target& owner = target("Owner", &holder);
        const BehaviourRef<Target> ownerRef = &owner;
        Steps steps;
        owner.startRoutine(twoSteps(steps, 0.5));
        // Five frames are 0.1 of the 0.5 seconds, so each row ends the sequence in the middle of
        // its wait.
        frames(5);
        c.endIt(engine_, owner);
        frames(1);
        if (ownerRef) {
            EXPECT_EQ(routinesOf(owner), 0);
            // Both objects are switched on again to show that the sequence has ended and is not
            // just paused: a paused one would go on from here and write "after".
            holder.setActive(true);
            owner.gameObject().setActive(true);
        }
        // 50 frames are a full second, well past what was left of the wait.
        frames(50);
        EXPECT_EQ(steps, (Steps{"before"}));
        if (GameObject* left = holderRef.get()) engine_.destroy(*left);  // the destroying cases took it already
        frames(1);
    }
}

TEST_F(TimedSequence, CannotStartOnAnInactiveObject) {
    Target& owner = target("Owner");
    owner.gameObject().setActive(false);
    LogCapture log;
    Steps steps;
    owner.startRoutine(twoSteps(steps, 0.0));
    // Not even the part before the first wait may run, although the routine object was already
    // made by the call to twoSteps.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(routinesOf(owner), 0);
    EXPECT_TRUE(log.contains("Owner is inactive"));
}

// Switching the object off does not cut into the running step; it only keeps the sequence from
// being resumed after its second wait.
Routine switchOffItsObject(GameObject& object, Steps& steps) {
    co_await nextFrame();
    object.setActive(false);
    steps.push_back("switched off");  // the step in hand runs to its end
    co_await nextFrame();
    steps.push_back("never");
}

// After the destroy call only the list is touched, which belongs to the test and outlives the
// object.
Routine destroyItsObject(Engine& engine, GameObject& object, Steps& steps) {
    co_await nextFrame();
    engine.destroy(object);
    steps.push_back("destroyed");
    co_await nextFrame();
    steps.push_back("never");
}

// The owner's sequences include the one that makes this call, so it ends itself from within.
Routine stopItselfAndItsSibling(Behaviour& owner, Steps& steps) {
    co_await nextFrame();
    owner.stopAllRoutines();
    steps.push_back("stopped");
    co_await nextFrame();
    steps.push_back("never");
}

TEST_F(TimedSequence, ASequenceMayEndItselfByEndingItsObject) {
    struct Case {
        const char* what;
        std::function<Routine(Engine&, Target&, Steps&)> make;
        const char* lastStep;
    };
    const Case cases[] = {
        {"deactivates its object", [](Engine&, Target& t, Steps& s) { return switchOffItsObject(t.gameObject(), s); },
         "switched off"},
        {"destroys its object", [](Engine& e, Target& t, Steps& s) { return destroyItsObject(e, t.gameObject(), s); },
         "destroyed"},
        {"stops every sequence of its owner",
         [](Engine&, Target& t, Steps& s) { return stopItselfAndItsSibling(t, s); }, "stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target& owner = target("Owner");
        // Taken while the owner lives: in the destroying row it is gone after the frames below,
        // and the reference then gives null instead of a second destroy.
        const ObjectRef ownerObject = owner.gameObject().ref();
        Steps steps;
        Steps sibling;
        owner.startRoutine(c.make(engine_, owner, steps));
        owner.startRoutine(twoSteps(sibling, 10.0));
        frames(5);
        // The list must hold this one step and nothing else, so "never" appearing after it would
        // fail as well.
        EXPECT_EQ(steps, (Steps{c.lastStep}));
        EXPECT_EQ(sibling, (Steps{"before"}));
        if (GameObject* o = ownerObject.get()) engine_.destroy(*o);
        frames(1);
    }
}

// The handle comes by reference because it does not exist yet when the sequence begins: the part
// up to the first wait runs inside startRoutine, before the caller can assign its result. It is
// read only after that wait, when it has been filled in.
Routine stopByHandle(Target& owner, const RoutineHandle& self, Steps& steps) {
    steps.push_back("first");
    co_await nextFrame();
    owner.stopRoutine(self);
    steps.push_back("stopped itself");
    co_await nextFrame();
    steps.push_back("never");
}

TEST_F(TimedSequence, AHandleStopsItsOwnSequenceAndNoOther) {
    Target& owner = target("Owner");
    Target& stranger = target("Stranger");
    Steps stopped, kept, self;
    const RoutineHandle first = owner.startRoutine(twoSteps(stopped, 0.1));
    const RoutineHandle second = owner.startRoutine(twoSteps(kept, 0.1));
    // Declared ahead of the call, so the sequence can refer to it before it has a value.
    RoutineHandle selfHandle;
    selfHandle = owner.startRoutine(stopByHandle(owner, selfHandle, self));
    stranger.stopRoutine(second);  // not the stranger's to stop
    owner.stopRoutine(first);
    EXPECT_FALSE(owner.isRunning(first));
    EXPECT_TRUE(owner.isRunning(second));
    // Ten frames are 0.2 seconds, so both waits of 0.1 would be over: "after" is missing from
    // `stopped` because of the stop, not for lack of time.
    frames(10);
    EXPECT_EQ(stopped, (Steps{"before"}));
    EXPECT_EQ(kept, (Steps{"before", "after"}));
    EXPECT_EQ(self, (Steps{"first", "stopped itself"}));
    EXPECT_FALSE(owner.isRunning(second));  // it ran to its end
    EXPECT_FALSE(owner.isRunning(selfHandle));
    owner.stopRoutine(second);  // an ended sequence: nothing happens
    owner.gameObject().setActive(false);
    EXPECT_FALSE(owner.startRoutine(twoSteps(kept, 0.1)));  // an inactive object starts none
}

class ScheduledCall : public test::EngineTest {
protected:
    /// Runs `n` frames and gives each journal line the frame it was written in.
    std::vector<std::pair<std::uint64_t, std::string>> framesNoted(int n) {
        // Each frame's lines must be taken before the next frame runs, since that is what ties a
        // line to its frame. This relies on calls() handing out a line once and then forgetting
        // it. The numbers are the engine's own count, so frames run before this call are included.
        std::vector<std::pair<std::uint64_t, std::string>> noted;
        for (int i = 0; i < n; ++i) {
            frames(1);
            for (const std::string& line : calls())
                noted.emplace_back(engine_.time().frameCount, line);
        }
        return noted;
    }
};

TEST_F(ScheduledCall, RunsOnceAfterItsDelayOfGameTimeInDueOrder) {
    Target& clock = target("Clock");
    clock.invoke(test::ops::TakeText, 0.5, "late");
    clock.invoke(test::ops::TakeText, 0.1, "early");
    clock.invoke(test::ops::TakeText, 0.1, "early too");
    // Scheduled last but due first: a delay of zero runs in the next frame, not inside invoke. The
    // two calls due at 0.1 keep the order in which they were scheduled.
    clock.invoke(test::ops::Ping, 0.0);
    const std::vector<std::pair<std::uint64_t, std::string>> expected = {
        {1, "Clock.Ping()"},
        {5, "Clock.TakeText(\"early\")"},
        {5, "Clock.TakeText(\"early too\")"},
        {25, "Clock.TakeText(\"late\")"},
    };
    EXPECT_EQ(framesNoted(60), expected);
}

TEST_F(ScheduledCall, WaitsWhileTheTimeScaleIsZero) {
    Target& clock = target("Clock");
    engine_.setTimeScale(0.0f);
    clock.invoke(test::ops::Ping, 0.1);
    EXPECT_TRUE(framesNoted(200).empty());
    engine_.setTimeScale(1.0f);
    // The delay has not moved during the 200 frozen frames, so its 5 frames start only now and end
    // at 205.
    EXPECT_EQ(framesNoted(10), (std::vector<std::pair<std::uint64_t, std::string>>{{205, "Clock.Ping()"}}));
}

TEST_F(ScheduledCall, IsCancelledWhenItsObjectIsDestroyed) {
    Target& doomed = target("Doomed");
    Target& kept = target("Kept");
    doomed.invoke(test::ops::Ping, 0.2);
    kept.invoke(test::ops::Ping, 0.2);
    // Destroyed before a single frame has run, so the pending call has to go with its object; the
    // call of the other object still comes at 0.2 / 0.02 = frame 10.
    engine_.destroy(doomed.gameObject());
    EXPECT_EQ(framesNoted(20), (std::vector<std::pair<std::uint64_t, std::string>>{{10, "Kept.Ping()"}}));
}

TEST_F(ScheduledCall, CancellingAnOperationDropsItsPendingCallsOnly) {
    Target& clock = target("Clock");
    Target& other = target("Other");
    clock.invoke(test::ops::Ping, 0.1);
    clock.invoke(test::ops::Ping, 0.3);
    clock.invoke(test::ops::TakeInt, 0.2, 7);
    other.invoke(test::ops::Ping, 0.1);
    // One frame passes, so the calls are cancelled while already waiting. Of the clock's calls
    // both Pings go, due at frames 5 and 15, and TakeInt stays due at frame 10.
    frames(1);
    clock.cancelInvoke(test::ops::Ping);
    clock.cancelInvoke(Message<>{"Explode"});  // no such operation: nothing to drop
    EXPECT_EQ(framesNoted(20),
              (std::vector<std::pair<std::uint64_t, std::string>>{{5, "Other.Ping()"}, {10, "Clock.TakeInt(7)"}}));
}

TEST_F(ScheduledCall, AnUnknownOperationIsALoggedErrorAndNothingRuns) {
    Target& clock = target("Clock");
    LogCapture log;
    clock.invoke(Message<>{"Explode"}, 0.1);
    // The error is there before any frame has run: the operation is looked up when the call is
    // scheduled, not when it is due.
    EXPECT_TRUE(log.contains("Target has no operation Explode"));
    EXPECT_TRUE(framesNoted(20).empty());
}

TEST_F(ScheduledCall, AnArgumentIsFittedToTheOperationOrRefusedAtOnce) {
    Target& clock = target("Clock");
    LogCapture log;
    // Names and arguments known only at run time (scripts, scene data) are fitted when scheduled.
    using Named = Message<OpArg>;
    clock.invoke(Named{"TakeFloat"}, 0.0, 3);    // a whole number widens
    clock.invoke(Named{"TakeInt"}, 0.0, 2.0f);   // a whole float narrows
    clock.invoke(Named{"TakeInt"}, 0.0, 2.5f);   // a fraction does not fit
    clock.invoke(Named{"TakeInt"}, 0.0, {});     // nor does nothing
    clock.invoke(Named{"TakeText"}, 0.0, true);  // nor another type
    EXPECT_EQ(framesNoted(2),
              (std::vector<std::pair<std::uint64_t, std::string>>{{1, "Clock.TakeFloat(3)"}, {1, "Clock.TakeInt(2)"}}));
    // One line for each refused call: the two that fit log nothing, and the frames run in between
    // add nothing either.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("Target.TakeInt takes int, not float"));
    EXPECT_TRUE(log.contains("Target.TakeInt takes int, not none"));
    EXPECT_TRUE(log.contains("Target.TakeText takes string, not bool"));
}

}  // namespace
}  // namespace sl
