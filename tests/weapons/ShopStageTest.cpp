// The menu scene's preview stage as the content gives it: one model per weapon index, only the one
// the shop shows in sight, and a press through the stage camera reaches the one shown.

#include <array>

#include "flow/SceneIndex.hpp"
#include "platform/physics/PointerPresser.hpp"
#include "platform/render/Camera.hpp"
#include "support/GameSceneTest.hpp"
#include "weapons/WeaponPointHandler.hpp"

namespace sl::test {
namespace {

// In weapon-index order, named as the gameplay weapon holder names them.
constexpr std::array kModels{"Pistol",      "SMG",        "AssaultRifle", "Shotgun",     "TwinSMG",  "SniperRifle",
                             "BattleRifle", "CompactSMG", "Hands",        "HeavySniper", "Revolver", "RocketLauncher"};

class ShopStageTest : public GameSceneTest {
protected:
    ShopStageTest() { load(kMenuScene); }

    /// Where the stage camera looks from, for a picture of `size` pixels.
    CameraView stageView(const Vec2& size) {
        const GameObject& eye = object("ShopStage/Camera");
        return {eye.position(), eye.rotation(), eye.getComponent<Camera>()->fieldOfView(), size};
    }
};

TEST_F(ShopStageTest, EveryModelWaitsInIndexOrderAndTakesAPressAtThePictureCentre) {
    const std::vector<GameObject*>& models = object("ShopStage/Models").children();
    ASSERT_EQ(models.size(), kModels.size());
    const Vec2 picture{512.0f, 512.0f};
    const CameraView view = stageView(picture);
    // A new profile's shop shows the weapon equipped then, the first.
    for (std::size_t i = 0; i < models.size(); ++i) {
        EXPECT_EQ(models[i]->activeSelf(), i == 0) << kModels[i];
        models[i]->setActive(false);
    }
    PointerPresser presser;
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        SCOPED_TRACE(kModels[i]);
        GameObject& model = *models[i];
        EXPECT_EQ(model.name(), kModels[i]);
        model.setActive(true);
        frames(1);
        const WeaponPointHandler* turntable = model.getComponent<WeaponPointHandler>();
        ASSERT_NE(turntable, nullptr);
        presser.handle(engine_, physics_.world(), view, {PointerEvent::Kind::Down, 0, picture * 0.5f, false});
        EXPECT_TRUE(turntable->rotating());
        presser.handle(engine_, physics_.world(), view, {PointerEvent::Kind::Up, 0, picture * 0.5f, false});
        model.setActive(false);
    }
}

}  // namespace
}  // namespace sl::test
