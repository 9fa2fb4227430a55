// The bolt-action gun: the bolt after every shot but the last of the magazine, and the bolt at
// the end of its reload.

#include <gtest/gtest.h>

#include "WeaponRig.hpp"
#include "weapons/GunRounds.hpp"

namespace sl {
namespace {

class SniperTest : public test::WeaponRig {
protected:
    SniperTest() {
        sniper& rifle = gun<sniper>("Rifle");
        rifle.ejectshellAnim = clip("t_bolt");
        rifle.currentammo = 3;
        rifle.clipSize = 3;
        clips_ = rifle.gameObject().getComponent<ClipPlayer>();
        rifle_ = &rifle;
    }
    /// The clip playing now, or empty.
    std::string playing() const {
        for (const char* name : {"t_fire", "t_bolt", "t_reload", "t_ready", "t_hide"})
            if (clips_->isPlaying(name)) return name;
        return {};
    }

    sniper* rifle_ = nullptr;
    ClipPlayer* clips_ = nullptr;
};

TEST_F(SniperTest, ThreeRoundsFireWithTheBoltBetweenAndTheReloadEndsWithTheBolt) {
    wall(10.0f);
    drawn();
    // Frames of 1/64 s sum without rounding, so each clip ends exactly on the frame its length
    // says, a frame before the sequence that waits the same length goes on.

    std::vector<std::string> clips;
    input().setAxis(inputs::Fire1, 1.0f);
    for (int frame = 0; frame < 200; ++frame) {
        if (rifle_->currentammo == 0) input().setAxis(inputs::Fire1, 0.0f);
        engine_.step(1.0 / 64.0);
        const std::string now = playing();
        if (!now.empty() && (clips.empty() || clips.back() != now)) clips.push_back(now);
    }

    EXPECT_EQ(clips,
              (std::vector<std::string>{"t_fire", "t_bolt", "t_fire", "t_bolt", "t_fire", "t_reload", "t_bolt"}));
    EXPECT_EQ(roundsOf(rifle_->gameObject())->loaded, 3);
    EXPECT_EQ(roundsOf(rifle_->gameObject())->reserve, 197);
}

}  // namespace
}  // namespace sl
