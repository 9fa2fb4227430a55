/*
 * Loads scenes one after another and checks what outlives them: the first controller stays on in
 * the persistent scene, a later one is gone by the end of its load, and the static game mode keeps
 * its value. The start scene is stepped frame by frame until the menu takes over.
 */
#include "flow/ApplicationController.hpp"

#include "flow/SceneIndex.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

class ApplicationControllerTest : public test::GameSceneTest {
protected:
    // The mode is static and outlives a test's engine, so it is set back before each test.
    ApplicationControllerTest() { ApplicationController::modeTypes = GameTypes::Campaign; }

    int controllersIn(const Scene& scene) {
        int n = 0;
        for (GameObject* root : scene.roots)
            if (root->getComponent<ApplicationController>()) ++n;
        return n;
    }
};

TEST_F(ApplicationControllerTest, TheFirstControllerSurvivesAndTheModeIsKeptAcrossLoads) {
    load(kMenuScene);
    ApplicationController* first = ApplicationController::Instance();
    ASSERT_NE(first, nullptr);
    engine_.call(*first, "SetGameType", static_cast<int>(GameTypes::Multiplayer));

    load(kGameplayScene);
    load(kMenuScene);
    // The newcomer of the second menu load is gone in the frame of the load itself.
    EXPECT_EQ(controllersIn(engine_.activeScene()), 0);
    EXPECT_EQ(controllersIn(engine_.persistentScene()), 1);
    EXPECT_EQ(ApplicationController::Instance(), first);
    EXPECT_EQ(ApplicationController::modeTypes, GameTypes::Multiplayer);

    load(kGameplayScene);
    EXPECT_EQ(ApplicationController::modeTypes, GameTypes::Multiplayer);
}

TEST_F(ApplicationControllerTest, WithoutAnyControllerTheModeStillReads) {
    load(kGameplayScene);
    EXPECT_EQ(ApplicationController::Instance(), nullptr);
    EXPECT_EQ(ApplicationController::modeTypes, GameTypes::Campaign);
}

TEST_F(ApplicationControllerTest, StartSceneGivesWayToTheMenuAfterTwoAndAHalfSeconds) {
    load(kStartScene);
    const double startedAt = engine_.time().gameTime;
    // The limit of ten seconds of game time makes a scene that never changes fail the checks below
    // instead of hanging the run.
    while (engine_.activeScene().buildIndex == kStartScene && engine_.time().gameTime < 10.0)
        frames(1);
    EXPECT_EQ(engine_.activeScene().buildIndex, kMenuScene);
    // The change is seen at the end of a frame, hence the tolerance of one step.
    EXPECT_NEAR(engine_.time().gameTime - startedAt, 2.5, kDt);
}

}  // namespace
}  // namespace sl
