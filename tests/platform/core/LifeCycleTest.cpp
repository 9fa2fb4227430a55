/*
 * Pins down the order in which the engine calls behaviours while objects are created, stepped,
 * switched and destroyed, also when this happens in the middle of a frame. Recorders write their
 * calls to the shared journal, and calls() returns it and empties it, so an expectation covers
 * just what came since the last read. A bare calls() therefore matters: it drops the notes of the
 * set-up. The tests that loop over cases share one engine, so they destroy all roots and step once
 * more before the next case.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"

namespace sl {
namespace {

using test::Calls;
using test::Recorder;

class LifeCycle : public test::EngineTest {};

// Never returns: it counts, then waits for the next frame, so each resumption adds one. The
// counter is held by reference and must outlive the last frame in which the routine runs.
Routine countFrames(int& ticks) {
    for (;;) {
        ++ticks;
        co_await nextFrame();
    }
}

TEST_F(LifeCycle, CallsArriveInOrderFromCreationToDestruction) {
    Recorder& guard = recorder("Guard");
    EXPECT_EQ(calls(), (Calls{"Guard.awake", "Guard.onEnable"}));  // creation is immediate
    frames(1);
    EXPECT_EQ(calls(), (Calls{"Guard.start", "Guard.update", "Guard.lateUpdate"}));
    frames(1);
    EXPECT_EQ(calls(), (Calls{"Guard.update", "Guard.lateUpdate"}));
    engine_.destroy(guard.gameObject());
    EXPECT_TRUE(calls().empty());
    frames(1);
    // Marked between frames, the guard still gets one whole frame, and its two farewell calls come
    // after lateUpdate within that same step.
    EXPECT_EQ(calls(), (Calls{"Guard.update", "Guard.lateUpdate", "Guard.onDisable", "Guard.onDestroy"}));
    frames(1);
    EXPECT_TRUE(calls().empty());
}

TEST_F(LifeCycle, EveryFrameRunsInCreationOrderAndAReEnabledBehaviourKeepsItsPlace) {
    Recorder& carrier = recorder("Carrier");
    recorder("Alpha");
    recorder("Bravo", &carrier.gameObject());  // a child made later runs later, not with its parent
    calls();
    frames(1);
    EXPECT_EQ(calls(), (Calls{"Carrier.start", "Alpha.start", "Bravo.start", "Carrier.update", "Alpha.update",
                              "Bravo.update", "Carrier.lateUpdate", "Alpha.lateUpdate", "Bravo.lateUpdate"}));
    carrier.setEnabled(false);
    // If enabling simply appended the behaviour to the engine's lists, Carrier would now run last.
    // Three frames show that its old place holds from the first frame on.
    carrier.setEnabled(true);
    calls();
    for (int frame = 0; frame < 3; ++frame) {
        frames(1);
        EXPECT_EQ(calls(), (Calls{"Carrier.update", "Alpha.update", "Bravo.update", "Carrier.lateUpdate",
                                  "Alpha.lateUpdate", "Bravo.lateUpdate"}));
    }
}

TEST_F(LifeCycle, ABehaviourOnAnInactiveObjectGetsNothingUntilItIsActivated) {
    GameObject& lamp = engine_.createObject("Lamp");
    lamp.setActive(false);
    GameObject& socket = engine_.createObject("Socket");
    socket.setActive(false);
    GameObject& bulb = engine_.createObject("Bulb", &socket);
    engine_.addBehaviour<Recorder>(lamp);
    engine_.addBehaviour<Recorder>(bulb);
    frames(3);
    EXPECT_TRUE(calls().empty());
    // The bulb's own switch was never touched; its parent's state alone makes it inactive in the
    // hierarchy.
    EXPECT_TRUE(bulb.activeSelf());
    EXPECT_FALSE(bulb.activeInHierarchy());

    lamp.setActive(true);
    EXPECT_EQ(calls(), (Calls{"Lamp.awake", "Lamp.onEnable"}));
    socket.setActive(true);
    EXPECT_EQ(calls(), (Calls{"Bulb.awake", "Bulb.onEnable"}));
    frames(1);
    EXPECT_EQ(calls(),
              (Calls{"Lamp.start", "Bulb.start", "Lamp.update", "Bulb.update", "Lamp.lateUpdate", "Bulb.lateUpdate"}));

    // Awake and start come once in a behaviour's life, however often its object is switched.
    lamp.setActive(false);
    lamp.setActive(true);
    frames(1);
    EXPECT_EQ(calls(), (Calls{"Lamp.onDisable", "Lamp.onEnable", "Lamp.update", "Bulb.update", "Lamp.lateUpdate",
                              "Bulb.lateUpdate"}));
}

TEST_F(LifeCycle, ActivationCallsRunInsideSetActiveInTreeOrder) {
    Recorder& door = recorder("Door");
    Recorder& handle = recorder("Handle", &door.gameObject());
    GameObject& latch = recorder("Latch", &door.gameObject()).gameObject();
    latch.setActive(false);
    calls();

    door.gameObject().setActive(false);
    // The switch is seen by the very next line.
    EXPECT_FALSE(handle.isActiveAndEnabled());
    EXPECT_EQ(calls(), (Calls{"Door.onDisable", "Handle.onDisable"}));
    door.gameObject().setActive(true);
    EXPECT_TRUE(handle.isActiveAndEnabled());
    EXPECT_EQ(calls(), (Calls{"Door.onEnable", "Handle.onEnable"}));  // the latch stays off on its own
    door.gameObject().setActive(true);
    EXPECT_TRUE(calls().empty());
}

TEST_F(LifeCycle, DisablingABehaviourStopsItsPerFrameCallsButNotItsSequences) {
    Recorder& guard = recorder("Guard");
    int ticks = 0;
    guard.startRoutine(countFrames(ticks));
    frames(1);
    calls();

    guard.setEnabled(false);
    EXPECT_EQ(calls(), (Calls{"Guard.onDisable"}));
    EXPECT_FALSE(guard.isActiveAndEnabled());
    // Taken as a base because the check needs just the growth: three disabled frames add three
    // ticks, however many came before.
    const int ticksBefore = ticks;
    frames(3);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(ticks, ticksBefore + 3);

    guard.setEnabled(true);
    EXPECT_EQ(calls(), (Calls{"Guard.onEnable"}));
    frames(1);
    EXPECT_EQ(calls(), (Calls{"Guard.update", "Guard.lateUpdate"}));
}

TEST_F(LifeCycle, StartWaitsForTheFirstFrameInWhichTheBehaviourIsEnabled) {
    Recorder& late = recorder("Late");
    // recorder() has already run awake and onEnable, so this switch lands between onEnable and the
    // first frame, and start stays owed through both disabled frames.
    late.setEnabled(false);
    frames(2);
    EXPECT_EQ(calls(), (Calls{"Late.awake", "Late.onEnable", "Late.onDisable"}));
    late.setEnabled(true);
    frames(2);
    EXPECT_EQ(calls(), (Calls{"Late.onEnable", "Late.start", "Late.update", "Late.lateUpdate", "Late.update",
                              "Late.lateUpdate"}));
}

TEST_F(LifeCycle, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    Recorder& hammer = recorder("Hammer");
    GameObject& crate = recorder("Crate").gameObject();
    Recorder& lid = recorder("Lid", &crate);
    GameObject& hidden = engine_.createObject("Hidden", &crate);
    hidden.setActive(false);
    engine_.addBehaviour<Recorder>(hidden);
    const ObjectRef crateRef = crate.ref();
    const ObjectRef hiddenRef = hidden.ref();
    const BehaviourRef<Recorder> lidRef = &lid;
    frames(1);
    calls();

    bool lidReachableInTheFrame = false;
    hammer.onUpdateDo = [&](Recorder&) {
        // Tests the handle first: crate is a plain reference that may not be used once the object
        // is gone, while the handle then reads as missing. The second test keeps an already marked
        // crate from being destroyed again.
        if (crateRef && !crateRef->destroying()) engine_.destroy(crate);
    };
    hammer.onLateUpdateDo = [&](Recorder&) {
        // Only the crate was passed to destroy, yet the lid's object must already report
        // destroying, while the reference to the lid still resolves.
        lidReachableInTheFrame = lidRef.get() == &lid && lid.gameObject().destroying();
    };
    frames(1);
    EXPECT_TRUE(lidReachableInTheFrame);
    // The mark is set in Hammer.update, before the crate's turn, and still Crate and Lid finish
    // both walks. onDisable goes to the whole tree before the first onDestroy.
    EXPECT_EQ(calls(),
              (Calls{"Hammer.update", "Crate.update", "Lid.update", "Hammer.lateUpdate", "Crate.lateUpdate",
                     "Lid.lateUpdate", "Crate.onDisable", "Lid.onDisable", "Crate.onDestroy", "Lid.onDestroy"}));
    EXPECT_FALSE(crateRef);
    EXPECT_FALSE(hiddenRef);  // never awake, so never told, but gone with its parent
    EXPECT_FALSE(lidRef);
    EXPECT_EQ(engine_.find("Crate"), nullptr);
    EXPECT_EQ(engine_.activeScene().roots.size(), 1u);
}

std::vector<std::string> namesOf(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects)
        names.push_back(o->name());
    return names;
}

TEST_F(LifeCycle, ObjectsDestroyedTogetherLeaveTheirListsAndTheRestKeepTheirOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> destroyed;  ///< paths, destroyed in this order in one frame
        std::vector<std::string> roots;
        std::vector<std::string> childrenOfB;  ///< empty when B is gone
    };
    // In the second row B2 is marked first and then its parent B. After the frame the roots are A,
    // C, D, and B2 went with B, so the child list is empty. The last row looks C up twice, and its
    // second destroy meets an object already marked.
    const std::vector<Case> cases = {
        {"every other root", {"A", "C"}, {"B", "D"}, {"B1", "B2", "B3"}},
        {"a parent with one of its children", {"B/B2", "B"}, {"A", "C", "D"}, {}},
        {"children only, the first and the last", {"B/B3", "B/B1"}, {"A", "B", "C", "D"}, {"B2"}},
        {"a root and a child of another root", {"D", "B/B2"}, {"A", "B", "C"}, {"B1", "B3"}},
        {"the same object twice", {"C", "C"}, {"A", "B", "D"}, {"B1", "B2", "B3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"A", "B", "C", "D"})
            engine_.createObject(name);
        GameObject& b = *engine_.find("B");
        for (const char* name : {"B1", "B2", "B3"})
            engine_.createObject(name, &b);
        const ObjectRef bRef = b.ref();
        frames(1);

        // Found before any is marked: a marked object is no longer found by its path.
        std::vector<GameObject*> doomed;
        for (const char* path : c.destroyed)
            doomed.push_back(engine_.find(path));
        for (GameObject* o : doomed)
            engine_.destroy(*o);
        frames(1);
        EXPECT_EQ(namesOf(engine_.activeScene().roots), c.roots);
        // An empty list means that B itself is gone. A row in which B survives without children
        // would therefore fail here and need a marker of its own.
        if (c.childrenOfB.empty())
            EXPECT_FALSE(bRef);
        else
            EXPECT_EQ(namesOf(bRef->children()), c.childrenOfB);

        // Clear the stage for the next case.
        for (GameObject* root : engine_.activeScene().roots)
            engine_.destroy(*root);
        // The roots leave the list in this step and not inside destroy, which is why the loop
        // above can walk the list itself.
        frames(1);
        EXPECT_TRUE(engine_.activeScene().roots.empty());
    }
}

/// The three objects of a safe-iteration case, made in this order and started.
struct Cast {
    Engine& engine;
    Recorder& first;
    Recorder& second;
    Recorder& third;
};

struct IterationCase {
    const char* what;
    bool inLateUpdate;                          ///< the first object acts in lateUpdate, not update
    std::function<void(Cast&)> beforeTheFrame;  ///< set-up before the acting frame
    std::function<void(Cast&)> action;          ///< what the first object does, once
    Calls actingFrame;
    Calls nextFrame;
};

Recorder& makeFourth(Engine& engine) {
    return engine.addBehaviour<Recorder>(engine.createObject("Fourth"));
}

const Calls kUsualFrame = {"First.update",     "Second.update",     "Third.update",
                           "First.lateUpdate", "Second.lateUpdate", "Third.lateUpdate"};
const Calls kFrameWithoutThird = {"First.update", "Second.update", "First.lateUpdate", "Second.lateUpdate"};

// Three rules show in the expected journals. A destroyed object finishes the frame and is told at
// its end. A disabled or deactivated one gets onDisable at once and drops out of the walk. One
// that is created, or enabled without having started, is told at once but gets no per-frame call
// before its start, which runs ahead of all updates of the next frame. Fourth, made in
// First.update, is thus awake before Second.update, yet starts and updates one frame later.
TEST_F(LifeCycle, ChangesMadeWhileTheFrameIsWalkedAreSafeAndDeterministic) {
    const IterationCase cases[] = {
        {"destroys a later object",
         false,
         {},
         [](Cast& c) { c.engine.destroy(c.third.gameObject()); },
         {"First.update", "Second.update", "Third.update", "First.lateUpdate", "Second.lateUpdate", "Third.lateUpdate",
          "Third.onDisable", "Third.onDestroy"},
         kFrameWithoutThird},
        {"destroys itself",
         false,
         {},
         [](Cast& c) { c.engine.destroy(c.first.gameObject()); },
         {"First.update", "Second.update", "Third.update", "First.lateUpdate", "Second.lateUpdate", "Third.lateUpdate",
          "First.onDisable", "First.onDestroy"},
         {"Second.update", "Third.update", "Second.lateUpdate", "Third.lateUpdate"}},
        {"creates an object in update",
         false,
         {},
         [](Cast& c) { makeFourth(c.engine); },
         {"First.update", "Fourth.awake", "Fourth.onEnable", "Second.update", "Third.update", "First.lateUpdate",
          "Second.lateUpdate", "Third.lateUpdate"},
         {"Fourth.start", "First.update", "Second.update", "Third.update", "Fourth.update", "First.lateUpdate",
          "Second.lateUpdate", "Third.lateUpdate", "Fourth.lateUpdate"}},
        {"creates an object in lateUpdate",
         true,
         {},
         [](Cast& c) { makeFourth(c.engine); },
         {"First.update", "Second.update", "Third.update", "First.lateUpdate", "Fourth.awake", "Fourth.onEnable",
          "Second.lateUpdate", "Third.lateUpdate"},
         {"Fourth.start", "First.update", "Second.update", "Third.update", "Fourth.update", "First.lateUpdate",
          "Second.lateUpdate", "Third.lateUpdate", "Fourth.lateUpdate"}},
        {"deactivates a later object",
         false,
         {},
         [](Cast& c) { c.third.gameObject().setActive(false); },
         {"First.update", "Third.onDisable", "Second.update", "First.lateUpdate", "Second.lateUpdate"},
         kFrameWithoutThird},
        {"deactivates its own object",
         false,
         {},
         [](Cast& c) { c.first.gameObject().setActive(false); },
         {"First.update", "First.onDisable", "Second.update", "Third.update", "Second.lateUpdate", "Third.lateUpdate"},
         {"Second.update", "Third.update", "Second.lateUpdate", "Third.lateUpdate"}},
        {"disables a later behaviour and enables it again",
         false,
         {},
         [](Cast& c) {
             // Both notices come inside First.update, hence before Second.update. The walk of
             // lateUpdate begins later and finds Third again, which has started already.
             c.third.setEnabled(false);
             c.third.setEnabled(true);
         },
         // It left the update list being walked and rejoins after the walk.
         {"First.update", "Third.onDisable", "Third.onEnable", "Second.update", "First.lateUpdate", "Second.lateUpdate",
          "Third.lateUpdate"},
         kUsualFrame},
        {"enables a later behaviour that never started",
         false,
         [](Cast& c) { c.third.setEnabled(false); },
         [](Cast& c) { c.third.setEnabled(true); },
         // No per-frame call reaches it before its start, which comes at the next frame.
         {"First.update", "Third.onEnable", "Second.update", "First.lateUpdate", "Second.lateUpdate"},
         {"Third.start", "First.update", "Second.update", "Third.update", "First.lateUpdate", "Second.lateUpdate",
          "Third.lateUpdate"}},
    };
    for (const IterationCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Braces evaluate their initialisers from left to right, so the three are created in the
        // order First, Second, Third, which the expected journals rely on. Arguments of a plain
        // call would carry no such promise.
        Cast cast{engine_, recorder("First"), recorder("Second"), recorder("Third")};
        // Runs before the frame that starts the cast, so a behaviour disabled here has not started
        // when the action comes. Rows with {} hold an empty function, and calling that would
        // throw.
        if (c.beforeTheFrame) c.beforeTheFrame(cast);
        frames(1);
        calls();
        // The hook stays on First and runs again in later frames, so done lets the action through
        // once; without it the next frame would make another Fourth, for example. The flag lives
        // in the stored copy of the lambda, while cast and c are captured by reference and last
        // until the end of this pass.
        Recorder::Action once = [&cast, &c, done = false](Recorder&) mutable {
            if (done) return;
            done = true;
            c.action(cast);
        };
        (c.inLateUpdate ? cast.first.onLateUpdateDo : cast.first.onUpdateDo) = once;
        frames(1);
        EXPECT_EQ(calls(), c.actingFrame);
        frames(1);
        EXPECT_EQ(calls(), c.nextFrame);

        // Clear the stage for the next case.
        for (GameObject* root : engine_.activeScene().roots)
            engine_.destroy(*root);
        // Fourth was made without a parent, so it is among the roots and goes too; otherwise its
        // calls would show up in the next case's journal.
        frames(1);
        calls();
    }
}

}  // namespace
}  // namespace sl
