#pragma once

#include "flow/SceneIndex.hpp"
#include "player/camerarotate.hpp"
#include "player/playercontroller.hpp"
#include "player/playerrotate.hpp"
#include "support/GameSceneTest.hpp"

namespace sl::test {

/// The gameplay scene with physics, its player rig and a clear stretch of floor to test on.
class PlayerSceneTest : public GameSceneTest {
protected:
    /// The scene is loaded but no frame has run: game time is 0 and the player already stands on
    /// the open floor (the level is switched on early, and one move down grounds the capsule).
    PlayerSceneTest() {
        prefs_.setInt("Level", 0);  // the practice range: its ladders, ledge and ceiling, no enemies
        prefs_.setFloat("sfxvolume", 1.0f);
        engine_.loadSceneNow(kGameplayScene);
        object("Environment").setActive(true);
        player().gameObject().setPosition(kOpenFloor);
        physics_.world().syncTransforms();
        capsule().Move({0.0f, -0.1f, 0.0f});
    }

    playercontroller& player() { return the<playercontroller>(); }
    playerrotate& yaw() { return the<playerrotate>(); }
    camerarotate& pitch() { return the<camerarotate>(); }
    VirtualInput& input() { return engine_.input(); }

    /// Runs frames until the player stands on the ground (at most `limit`); false if it never does.
    bool untilGrounded(int limit = 500) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (capsule().isGrounded()) return true;
        }
        return false;
    }
    CharacterController& capsule() { return *player().gameObject().getComponent<CharacterController>(); }

    // A stretch of open floor in front of the spawn point.
    static constexpr Vec3 kOpenFloor{0.0f, 0.05f, -18.0f};
    // Under the low ceiling (1.6 units of clearance).
    static constexpr Vec3 kUnderCeiling{16.0f, 0.05f, 8.0f};
};

}  // namespace sl::test
