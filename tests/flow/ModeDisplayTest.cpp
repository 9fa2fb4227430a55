// Where the screen names the game mode: the level list the menu opens for it, and the HUD's level
// box, which a mode without numbered levels fills with its name.

#include "flow/ApplicationController.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "menus/MenuManager.hpp"
#include "platform/ui/UiText.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

struct ModeCase {
    GameTypes mode;
    const char* levelListTitle;
    bool numberedLevels;  // the HUD shows "LEVEL n" rather than the mode's name
};

class ModeDisplay : public test::GameSceneTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    ~ModeDisplay() override { ApplicationController::modeTypes = GameTypes::Campaign; }
    std::string text(const std::string& path) { return object(path).getComponent<UiText>()->text(); }
};

TEST_P(ModeDisplay, TheLevelListAndTheHudNameTheModeInPlay) {
    const ModeCase& c = GetParam();
    prefs_.setString("PlayerName", "Ace");
    load(kMenuScene);
    // The list was open for another mode first: its title follows the mode of each visit.
    const GameTypes other = c.mode == GameTypes::Zombie ? GameTypes::Sniper : GameTypes::Zombie;
    the<ApplicationController>().SetGameType(other);
    the<MenuManager>().EnablePanel(2);
    the<MenuManager>().EnablePanel(1);
    the<ApplicationController>().SetGameType(c.mode);
    the<MenuManager>().EnablePanel(2);
    EXPECT_EQ(text("Canvas/LevelSelect/Title"), c.levelListTitle);

    profile::set(prefs_, profile::Level, 3);
    load(kGameplayScene);
    EXPECT_EQ(active("HUD/PlayPanel/LevelBox/Caption"), c.numberedLevels);
    EXPECT_EQ(active("HUD/PlayPanel/LevelNumber"), c.numberedLevels);
    EXPECT_EQ(active("HUD/PlayPanel/ModeName"), !c.numberedLevels);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeDisplay,
                         ::testing::Values(ModeCase{GameTypes::Campaign, "Campaign: select a level", true},
                                           ModeCase{GameTypes::Multiplayer, "Select a level", false},
                                           ModeCase{GameTypes::Sniper, "Sniper: select a level", true},
                                           ModeCase{GameTypes::Zombie, "Zombie: select a level", true}),
                         [](const auto& info) {
                             return std::string(EnumNames<GameTypes>::names[static_cast<std::size_t>(info.param.mode)]);
                         });

}  // namespace
}  // namespace sl
