// The real menu drawn in an offscreen window: what a player sees, checked by its pixels.

#include <optional>
#include <set>

#include "flow/SceneIndex.hpp"
#include "menus/MenuManager.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/GameSceneTest.hpp"
#include "support/OffscreenFrame.hpp"

namespace sl {
namespace {

class MenuPicture : public test::GameSceneTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        if (!frame_.open()) GTEST_SKIP() << "no OpenGL context here: " << frame_.error();
        engine_.provide(&world_);
        engine_.provide(&ui_);
        prefs_.setString("PlayerName", "Ace");
        load(kMenuScene);
    }
    void TearDown() override {
        engine_.provide<UiSystem>(nullptr);
        engine_.provide<RenderWorld>(nullptr);
    }

    FramePixels draw() {
        ui_.setViewport(Vec2(frame_.size()));
        UiDrawList list;
        ui_.build(list);
        return frame_.draw(list);
    }
    std::array<std::uint8_t, 4> pixelAtMiddleOf(const FramePixels& frame, const std::string& path) {
        const std::optional<UiBox> box = ui_.boxOf(object(path));
        EXPECT_TRUE(box) << path;
        const Vec2 c = box ? box->center() : Vec2(0.0f);
        return frame.at(static_cast<int>(c.x), static_cast<int>(c.y));
    }
    static bool orange(const std::array<std::uint8_t, 4>& p) {
        return p[0] > 200 && p[1] > 60 && p[1] < 170 && p[2] < 80;
    }

    RenderWorld world_;
    UiSystem ui_{engine_};
    test::OffscreenFrame frame_{world_, kWidth, kHeight};
};

TEST_F(MenuPicture, TheHomePanelIsDrawnWithItsPlayButton) {
    const FramePixels frame = draw();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < frame.height; y += 4)
        for (int x = 0; x < frame.width; x += 4) {
            const auto p = frame.at(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 20u) << "the menu looks blank";
    EXPECT_TRUE(orange(pixelAtMiddleOf(frame, "Canvas/Home/Play")));
}

TEST_F(MenuPicture, AnOpenedPanelCoversWhatLayWhereItIs) {
    const FramePixels before = draw();
    const auto playBefore = pixelAtMiddleOf(before, "Canvas/Home/Play");
    ASSERT_TRUE(orange(playBefore));
    const std::optional<UiBox> play = ui_.boxOf(object("Canvas/Home/Play"));
    ASSERT_TRUE(play);

    the<MenuManager>().EnablePanel(5);  // the quit question, whose card lies over the play button
    const FramePixels after = draw();
    const auto p = after.at(static_cast<int>(play->center().x), static_cast<int>(play->center().y));
    EXPECT_FALSE(orange(p)) << "the play button shows through the quit panel";
    EXPECT_TRUE(orange(pixelAtMiddleOf(after, "Canvas/QuitConfirm/No")));
}

}  // namespace
}  // namespace sl
