// The real game in an offscreen window, frame by frame as a player sees them.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "WindowedRun.hpp"
#include "flow/SceneIndex.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/os/Application.hpp"
#include "platform/render/RenderWorld.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

/// Notes, for every frame drawn, which scene it showed and whether the name prompt was up; ends
/// the run once the menu has been shown a few times.
class ShownFrames final : public FrameHooks {
public:
    explicit ShownFrames(Engine& engine) : engine_(engine) {}

    struct Shown {
        std::string scene;
        bool namePrompt;
    };
    std::vector<Shown> frames;

    void buildUi(UiDrawList&, Vec2) override {
        const GameObject* prompt = engine_.find("Canvas/NamePanel");
        frames.push_back({engine_.activeScene().name, prompt && prompt->activeInHierarchy()});
    }
    void afterStep() override {
        if (++steps_ >= kMostSteps || menuFramesShown() >= kMenuFrames) Application::requestQuit();
    }

private:
    static constexpr int kMenuFrames = 3;
    static constexpr int kMostSteps = 60;

    int menuFramesShown() const {
        int shown = 0;
        for (const Shown& f : frames)
            shown += f.scene == engine_.sceneName(kMenuScene) ? 1 : 0;
        return shown;
    }

    Engine& engine_;
    int steps_ = 0;
};

class FirstFrame : public test::GameSceneTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Application::resetQuit();
        try {
            run_.emplace(engine_, world_, WindowDef{"test", 320, 180, false, false, 0, ""});
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no OpenGL context here: " << e.what();
        }
        run_->setHooks(&shown_);
    }
    void TearDown() override { Application::resetQuit(); }

    RenderWorld world_;
    std::optional<WindowedRun> run_;
    ShownFrames shown_{engine_};
};

// The name prompt is active in the menu's file and hidden by the menu's start: a returning player
// once saw it for the one frame drawn between the menu's load and that start.
TEST_F(FirstFrame, AReturningPlayerNeverSeesTheNamePromptOnTheWayToTheMenu) {
    test::setReturningPlayer(prefs_);
    engine_.loadSceneNow(kStartScene);
    // Long frames, so that the start scene hands over to the menu within a few of them.
    ASSERT_EQ(run_->run(0.5, std::nullopt), 0);

    int menuFrames = 0;
    for (const ShownFrames::Shown& f : shown_.frames) {
        if (f.scene != engine_.sceneName(kMenuScene)) continue;
        ++menuFrames;
        EXPECT_FALSE(f.namePrompt) << "menu frame " << menuFrames << " shows the name prompt";
    }
    EXPECT_GT(menuFrames, 0) << "the menu was never shown";
}

}  // namespace
}  // namespace sl
