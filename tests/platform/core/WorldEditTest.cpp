#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "platform/core/Log.hpp"

namespace sl {
namespace {

using test::Calls;
using test::Recorder;

/// A button whose click loads the runway at once.
class SceneSwitcher final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SceneSwitcher";
    static void describe(ClassBuilder<SceneSwitcher>& c) { c.op("Go", &SceneSwitcher::Go); }
    void Go() { result = engine().loadSceneNow(1); }
    std::optional<WorldEdit> result;
};

class WorldEdit_ : public test::EngineTest {
protected:
    WorldEdit_() {
        scenes_.plans = {{"Hangar", {"Crane"}}, {"Runway", {"Tower"}}, {"Slow", {"Beacon"}, 3}};
        engine_.loadSceneNow(0);
        frames(1);
        calls();
    }
    Recorder& crane() { return *engine_.find("Crane")->getComponent<Recorder>(); }
};

struct EditCase {
    const char* what;
    std::function<WorldEdit(Engine&, Recorder&)> edit;  ///< done by the crane, inside its update
    WorldEdit expected;
    Calls frameOfTheEdit;
    const char* sceneAfter;
};

// Each row once freed a behaviour that was still running, or let a live object be torn down
// without its calls.
TEST_F(WorldEdit_, RestructuringFromInsideAFrameIsDeferredOrRefusedNeverRunUnderTheCaller) {
    const EditCase cases[] = {
        {"loads a scene now",
         [](Engine& e, Recorder&) { return e.loadSceneNow(1); },
         WorldEdit::Deferred,
         {"Crane.update", "Crane.lateUpdate", "Crane.onDisable", "Crane.onDestroy", "Tower.awake", "Tower.onEnable"},
         "Runway"},
        {"discards its own object",
         [](Engine& e, Recorder& r) { return e.discard(r.gameObject()); },
         WorldEdit::Refused,
         {"Crane.update", "Crane.lateUpdate"},
         "Hangar"},
        {"releases its own, started object",
         [](Engine& e, Recorder& r) { return e.release(r.gameObject()); },
         WorldEdit::Refused,
         {"Crane.update", "Crane.lateUpdate"},
         "Hangar"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine_.loadSceneNow(0);
        frames(1);
        calls();
        std::optional<WorldEdit> result;
        crane().onUpdateDo = [&](Recorder& r) {
            if (!result) result = c.edit(engine_, r);
        };
        LogCapture log;
        frames(1);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(calls(), c.frameOfTheEdit);
        EXPECT_EQ(engine_.activeScene().name, c.sceneAfter);
        EXPECT_EQ(!log.lines().empty(), c.expected == WorldEdit::Refused);
    }
}

TEST_F(WorldEdit_, AButtonThatLoadsASceneNowGetsItAtTheEndOfTheNextFrame) {
    registerClass<SceneSwitcher>(classes_);
    SceneSwitcher& button = engine_.addBehaviour<SceneSwitcher>(engine_.createObject("Button"));
    // A click is an operation call: the engine is calling into a behaviour while it runs.
    ASSERT_TRUE(engine_.call(button, "Go"));
    EXPECT_EQ(button.result, WorldEdit::Deferred);
    EXPECT_EQ(engine_.activeScene().name, "Hangar");
    frames(1);
    EXPECT_EQ(engine_.activeScene().name, "Runway");
    // Between frames and outside any call, the load is immediate.
    EXPECT_EQ(engine_.loadSceneNow(0), WorldEdit::Done);
    EXPECT_EQ(engine_.activeScene().name, "Hangar");
}

TEST_F(WorldEdit_, ALoadAskedForInAFrameFinishesInThatFrameEvenWhenItTakesSteps) {
    // The tower asks for the slow scene in its first update, while the runway runs its frame.
    std::vector<WorldEdit> results;
    engine_.loadSceneNow(1);
    EXPECT_EQ(engine_.activeScene().name, "Runway");
    engine_.find("Tower")->getComponent<Recorder>()->onUpdateDo = [&](Recorder&) {
        results.push_back(engine_.loadSceneNow(2));
    };
    frames(1);
    ASSERT_EQ(results, std::vector<WorldEdit>{WorldEdit::Deferred});
    EXPECT_EQ(engine_.activeScene().name, "Slow");
    EXPECT_NE(engine_.find("Beacon"), nullptr);
}

TEST_F(WorldEdit_, ALoadThatReplacesAnUnfinishedOneLeavesNoneOfItsObjectsBehind) {
    const std::shared_ptr<AsyncLoad> slow = engine_.loadSceneAsync(2);
    frames(1);  // the beacon exists now, held in a scene that has not started
    ASSERT_FALSE(scenes_.built.empty());
    const ObjectRef beacon = scenes_.built.back();
    ASSERT_TRUE(beacon);
    engine_.loadScene(1);
    frames(1);
    EXPECT_FALSE(beacon);
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(engine_.activeScene().name, "Runway");
}

struct StartCase {
    const char* what;
    std::function<void(Engine&)> load;  ///< asks for the load, between frames
    std::vector<bool> startedAfterEachFrame;
};

// Each row once let the window show a freshly loaded scene for a frame before its behaviours'
// start-up had run (a returning player saw the menu's name prompt).
TEST_F(WorldEdit_, AReplacedSceneCountsAsStartedOnlyOnceItsFirstFrameHasRun) {
    const StartCase cases[] = {
        {"a load at the end of the next frame", [](Engine& e) { e.loadScene(1); }, {false, true, true}},
        {"a load asked by the crane in its update",
         [](Engine& e) { e.find("Crane")->getComponent<Recorder>()->onUpdateDo = [&e](Recorder&) { e.loadScene(1); }; },
         {false, true}},
        {"an asynchronous load, swapped in once built",
         [](Engine& e) { e.loadSceneAsync(2); },
         {true, true, false, true}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine_.loadSceneNow(0);
        EXPECT_FALSE(engine_.activeSceneStarted()) << "a scene loaded now starts with the next frame";
        frames(1);
        ASSERT_TRUE(engine_.activeSceneStarted());
        c.load(engine_);
        std::vector<bool> started;
        for (std::size_t i = 0; i < c.startedAfterEachFrame.size(); ++i) {
            frames(1);
            started.push_back(engine_.activeSceneStarted());
        }
        EXPECT_EQ(started, c.startedAfterEachFrame);
    }
}

TEST_F(WorldEdit_, AChildMovedToTheSurvivingSceneTakesItsOwnChildrenWithIt) {
    GameObject& keeper = engine_.createObject("Keeper");
    engine_.dontDestroyOnLoad(keeper);
    GameObject& rack = engine_.createObject("Rack");
    GameObject& rifle = engine_.createObject("Rifle", &rack);
    GameObject& scope = engine_.createObject("Scope", &rifle);
    rifle.setParent(&keeper);
    EXPECT_EQ(scope.scene(), &engine_.persistentScene());
    // Detached later, the scope is a root of the scene it lives in, and it survives a load.
    scope.setParent(nullptr);
    const auto& roots = engine_.persistentScene().roots;
    EXPECT_NE(std::find(roots.begin(), roots.end(), &scope), roots.end());
    const ObjectRef scopeRef = scope.ref();
    engine_.loadSceneNow(1);
    EXPECT_TRUE(scopeRef);
    EXPECT_EQ(engine_.find("Scope"), &scope);
}

TEST_F(WorldEdit_, ABehaviourAddedToAnObjectOnItsWayOutNeverStarts) {
    GameObject& wreck = engine_.createObject("Wreck");
    engine_.destroy(wreck);
    Recorder& late = engine_.addBehaviour<Recorder>(wreck);
    EXPECT_FALSE(late.isActiveAndEnabled());
    frames(1);
    EXPECT_EQ(calls(), (Calls{"Crane.update", "Crane.lateUpdate"}));
    EXPECT_EQ(engine_.find("Wreck"), nullptr);
}

TEST_F(WorldEdit_, TheFirstInstanceOfAClassFollowsCreationOrderAsMembersComeAndGo) {
    std::vector<Recorder*> made;
    for (const char* name : {"A", "B", "C", "D"})
        made.push_back(&recorder(name));
    // The crane was made first; then A, B, C, D.
    engine_.destroy(crane().gameObject());
    engine_.destroy(made[1]->gameObject());
    frames(1);
    EXPECT_EQ(engine_.findFirst<Recorder>(), made[0]);
    engine_.destroy(made[0]->gameObject());
    frames(1);
    EXPECT_EQ(engine_.findFirst<Recorder>(), made[2]);
    made[2]->setEnabled(false);
    EXPECT_EQ(engine_.findFirst<Recorder>(), made[3]);
    engine_.destroy(made[3]->gameObject());
    engine_.destroy(made[2]->gameObject());
    frames(1);
    EXPECT_EQ(engine_.findFirst<Recorder>(), nullptr);
    Recorder& fresh = recorder("E");
    EXPECT_EQ(engine_.findFirst<Recorder>(), &fresh);
}

}  // namespace
}  // namespace sl
