// The real menu drawn in an offscreen window: what a player sees, checked by its pixels.

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

#include "flow/SceneIndex.hpp"
#include "menus/MenuManager.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/GameSceneTest.hpp"
#include "support/OffscreenFrame.hpp"

namespace sl {
namespace {

class MenuPicture : public test::GameSceneTest {
protected:
    explicit MenuPicture(glm::ivec2 size = {640, 360}) : frame_{world_, size.x, size.y} {}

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
    test::ClaimedCalendar calendar_{engine_, prefs_};
    test::OffscreenFrame frame_;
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

TEST_F(MenuPicture, TheButtonThatArrowKeysFocusIsFramedInWhite) {
    const FramePixels unfocused = draw();
    const std::optional<UiBox> play = ui_.boxOf(object("Canvas/Home/Play"));
    ASSERT_TRUE(play);
    // The brightest of the few rows just above the button, where a frame would run.
    const auto brightestAbove = [&](const FramePixels& frame) {
        int brightest = 0;
        for (int y = static_cast<int>(play->min.y) - 4; y < static_cast<int>(play->min.y); ++y) {
            const auto p = frame.at(static_cast<int>(play->center().x), y);
            brightest = std::max(brightest, std::min({int{p[0]}, int{p[1]}, int{p[2]}}));
        }
        return brightest;
    };
    EXPECT_LT(brightestAbove(unfocused), 100);
    ui_.navigate(UiNavigation::Down);
    ASSERT_EQ(&ui_.focused()->gameObject(), &object("Canvas/Home/Play"));
    EXPECT_GT(brightestAbove(draw()), 200);
}

struct Screen {
    const char* name;
    glm::ivec2 size;
};
// A phone of 19.5:9 (2340 x 1080) and a 4:3 window (800 x 600), each drawn small.
const Screen kScreens[] = {{"Phone19_5by9", {780, 360}}, {"Window4by3", {640, 480}}};

class MenuOnScreen : public MenuPicture, public ::testing::WithParamInterface<Screen> {
protected:
    MenuOnScreen() : MenuPicture(GetParam().size) {}
};

// The lighter band behind the home buttons begins above PLAY, so its edge never cuts through it.
TEST_P(MenuOnScreen, TheBandBehindTheHomeButtonsStartsAbovePlay) {
    const FramePixels frame = draw();
    const std::optional<UiBox> play = ui_.boxOf(object("Canvas/Home/Play"));
    ASSERT_TRUE(play);
    const auto top = frame.at(2, static_cast<int>(play->min.y));
    const auto bottom = frame.at(2, static_cast<int>(play->max.y));
    EXPECT_EQ(top, bottom) << "the band's edge runs between PLAY's top and bottom";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuOnScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

struct PanelCase {
    const char* name;
    int index;  // in the menu's panel list
};
// Every panel but the loading screen, which covers the whole window on purpose.
const PanelCase kPanels[] = {{"Home", 0}, {"ModeSelect", 1}, {"LevelSelect", 2},  {"Settings", 4},
                             {"Quit", 5}, {"Store", 6},      {"DailyRewards", 7}, {"Controls", 8}};

class PanelOnScreen : public MenuPicture, public ::testing::WithParamInterface<std::tuple<Screen, PanelCase>> {
protected:
    PanelOnScreen() : MenuPicture(std::get<0>(GetParam()).size) {}
};

// The header is drawn the same with the panel open or with no panel at all: nothing of the panel
// (a title, a card's edge) lies under it, while the panel does show below it.
TEST_P(PanelOnScreen, NothingOfThePanelLiesUnderTheHeader) {
    MenuManager& menu = the<MenuManager>();
    menu.DisableAllPanels();
    const FramePixels bare = draw();
    menu.EnablePanel(std::get<1>(GetParam()).index);
    const FramePixels open = draw();
    const std::optional<UiBox> header = ui_.boxOf(object("Canvas/Header"));
    ASSERT_TRUE(header);

    int changedUnderHeader = 0;
    int changedBelow = 0;
    for (int y = 0; y < open.height; ++y)
        for (int x = 0; x < open.width; ++x) {
            if (open.at(x, y) == bare.at(x, y)) continue;
            const bool underHeader = header->contains(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            ++(underHeader ? changedUnderHeader : changedBelow);
        }
    EXPECT_GT(changedBelow, 0) << "the panel drew nothing";
    EXPECT_EQ(changedUnderHeader, 0) << "pixels of the panel under the header";
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelOnScreen,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kPanels)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace sl
