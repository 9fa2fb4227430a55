#include <cstdlib>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/FramePixels.hpp"
#include "platform/render/LineEffect.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/ScaledTarget.hpp"
#include "platform/render/Window.hpp"
#include "support/OffscreenFrame.hpp"

namespace sl {
namespace {

using Rgba = std::array<std::uint8_t, 4>;
using Uint8 = std::uint8_t;

// Colours compare with a little slack for the driver's rounding.
::testing::AssertionResult near(const Rgba& actual, const Rgba& expected) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(actual[i]) - int(expected[i])) > 3)
            return ::testing::AssertionFailure()
                   << "found (" << int(actual[0]) << ", " << int(actual[1]) << ", " << int(actual[2]) << ")";
    return ::testing::AssertionSuccess();
}

/// Draws into a real window on SDL's offscreen driver (Mesa's software GL through EGL), so it
/// runs with no display; skipped where no GL context can be made.
class RenderPixelTest : public test::RenderScene {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    const Rgba kSky{135, 184, 230, 255};  // the camera's default clear colour
    const Rgba kRed{230, 26, 26, 255};

    void SetUp() override {
        if (!frame_.open()) GTEST_SKIP() << "no OpenGL context here: " << frame_.error();
        GameObject& eye = engine_->createObject("Eye");
        camera_ = &engine_->addBehaviour<Camera>(eye);
    }

    FramePixels draw(const UiDrawList& ui = {}) { return frame_.draw(ui); }
    /// A weapon camera as the game has one: drawn after the main camera, over it, showing layer 8
    /// only, which the main camera then leaves out.
    void addWeaponCamera() {
        setField(*camera_, "cullingMask", ~(1 << 8));
        GameObject& weaponEye = engine_->createObject("WeaponEye");
        auto& weaponCamera = engine_->addBehaviour<Camera>(weaponEye);
        setField(weaponCamera, "clearDepthOnly", true);
        setField(weaponCamera, "depth", 1);
        setField(weaponCamera, "cullingMask", 1 << 8);
    }
    Renderer& renderer() { return frame_.renderer(); }

    test::OffscreenFrame frame_{world_, kWidth, kHeight};
    Camera* camera_ = nullptr;
};

TEST_F(RenderPixelTest, ARedBoxInFrontOfTheCameraCoversTheCentreAndTheSkyShowsElsewhere) {
    addMesh("Box", MeshShape::Box, {0, 0, 3}, addMaterial("red", {0.9f, 0.1f, 0.1f, 1}));
    const FramePixels frame = draw();
    ASSERT_EQ(frame.width, kWidth);
    EXPECT_TRUE(near(frame.at(kWidth / 2, kHeight / 2), kRed));
    EXPECT_TRUE(near(frame.at(2, 2), kSky));
    EXPECT_TRUE(near(frame.at(kWidth - 3, kHeight - 3), kSky));
    EXPECT_EQ(renderer().lastFrame().triangles, 12u);
}

TEST_F(RenderPixelTest, StaticGeometryDrawsLikeDynamicInOneCallPerMaterial) {
    auto red = addMaterial("red", {0.9f, 0.1f, 0.1f, 1});
    addMesh("Left", MeshShape::Box, {-1, 0, 4}, red, true);
    addMesh("Right", MeshShape::Box, {1, 0, 4}, red, true);
    const FramePixels frame = draw();
    EXPECT_TRUE(near(frame.at(kWidth / 2 - 26, kHeight / 2), kRed));
    EXPECT_TRUE(near(frame.at(kWidth / 2 + 26, kHeight / 2), kRed));
    EXPECT_TRUE(near(frame.at(kWidth / 2, kHeight / 2), kSky)) << "the gap between the boxes";
    EXPECT_EQ(renderer().lastFrame().drawCalls, 1u);
}

TEST_F(RenderPixelTest, TheWeaponCameraDrawsItsLayerOverTheWorldAfterClearingDepth) {
    addMesh("Wall", MeshShape::Box, {0, 0, 2}, addMaterial("red", {0.9f, 0.1f, 0.1f, 1}));
    // Farther than the wall, so only a cleared depth buffer lets it show.
    MeshRenderer& gun = addMesh("Gun", MeshShape::Box, {0, 0, 6}, addMaterial("blue", {0.1f, 0.1f, 0.9f, 1}));
    gun.gameObject().setLayer(8);
    addWeaponCamera();
    const FramePixels frame = draw();
    EXPECT_TRUE(near(frame.at(kWidth / 2, kHeight / 2), {26, 26, 230, 255}));
    EXPECT_TRUE(near(frame.at(kWidth / 2 + 30, kHeight / 2), kRed)) << "the wall beside the small far gun";
}

// The weapon's meshes are drawn before the world, so what the world draws over them later must
// still lose to them, and the weapon's own see-through effects must still blend over both.
TEST_F(RenderPixelTest, TheWeaponHidesTheWorldsTracerAndItsOwnTracerShowsOverIt) {
    addMesh("Wall", MeshShape::Box, {0, 0, 3}, addMaterial("red", {0.9f, 0.1f, 0.1f, 1}))
        .gameObject()
        .setLocalScale({8, 8, 1});
    MeshRenderer& gun = addMesh("Gun", MeshShape::Box, {0, 0, 6}, addMaterial("blue", {0.1f, 0.1f, 0.9f, 1}));
    gun.gameObject().setLayer(8);
    addWeaponCamera();
    const auto tracer = [&](const char* name, int layer, const Vec3& from, const Vec3& to, const Json& color) {
        GameObject& o = engine_->createObject(name);
        o.setLayer(layer);
        auto& line = engine_->addBehaviour<LineEffect>(o);
        setField(line, "width", 0.2f);
        setField(line, "color", color);
        line.show(from, to);
    };
    // Across the whole view in front of the wall, and nearer the eye than the gun stands.
    tracer("WorldTracer", 0, {-3, 0, 1.5f}, {3, 0, 1.5f}, Json::array({1, 1, 1, 1}));
    // Up through the middle of the gun, half see-through.
    tracer("WeaponTracer", 8, {0, -3, 4}, {0, 3, 4}, Json::array({0, 1, 0, 0.5f}));
    const FramePixels frame = draw();
    EXPECT_TRUE(near(frame.at(20, kHeight / 2), {255, 255, 255, 255})) << "the world's tracer over the wall";
    EXPECT_TRUE(near(frame.at(kWidth / 2 - 5, kHeight / 2), {26, 26, 230, 255})) << "the gun over the world's tracer";
    EXPECT_TRUE(near(frame.at(kWidth / 2, kHeight / 2 - 5), {13, 140, 115, 255})) << "the weapon's tracer over the gun";
    EXPECT_TRUE(near(frame.at(kWidth / 2, 10), {115, 140, 13, 255})) << "the weapon's tracer over the wall";
}

TEST_F(RenderPixelTest, ASwappedMainTextureShowsOnEveryModelOfTheMaterial) {
    auto shared = addMaterial("weapon", Vec4(1.0f));
    addMesh("Left", MeshShape::Box, {-1, 0, 4}, shared);
    addMesh("Right", MeshShape::Box, {1, 0, 4}, shared);
    EXPECT_TRUE(near(draw().at(kWidth / 2 - 26, kHeight / 2), {255, 255, 255, 255}));
    auto green = std::make_shared<Texture>(Texture{"green", {1, 1, {0, 200, 0, 255}, 1}});
    shared->setMainTexture(green);
    const FramePixels frame = draw();
    EXPECT_TRUE(near(frame.at(kWidth / 2 - 26, kHeight / 2), {0, 200, 0, 255}));
    EXPECT_TRUE(near(frame.at(kWidth / 2 + 26, kHeight / 2), {0, 200, 0, 255}));
}

TEST_F(RenderPixelTest, AUiQuadCoversItsPixelsOverTheWorldAndItsBitmapReuploadsOnANewVersion) {
    addMesh("Box", MeshShape::Box, {0, 0, 3}, addMaterial("red", {0.9f, 0.1f, 0.1f, 1}));
    Bitmap picture{1, 1, {0, 0, 255, 255}, 1};
    UiDrawList ui;
    ui.quads.push_back({{70, 50}, {90, 70}, Vec4(1), &picture});
    FramePixels frame = draw(ui);
    EXPECT_TRUE(near(frame.at(80, 60), {0, 0, 255, 255})) << "over the red box";
    EXPECT_TRUE(near(frame.at(71, 51), {0, 0, 255, 255}));
    EXPECT_TRUE(near(frame.at(67, 60), kRed)) << "the box just left of the panel";
    EXPECT_TRUE(near(frame.at(2, 2), kSky));

    picture.pixels = {255, 255, 0, 255};
    EXPECT_TRUE(near(draw(ui).at(80, 60), {0, 0, 255, 255})) << "the same version stays cached";
    ++picture.version;
    EXPECT_TRUE(near(draw(ui).at(80, 60), {255, 255, 0, 255}));
    EXPECT_EQ(renderer().textures().uploads(), 2u);
}

// A mask keeps one byte a pixel on both sides of the upload; it must still draw as its tint where
// it covers and let the world show where it does not. Turned into colours under the same address,
// the bitmap must draw those colours, not the mask's white.
TEST_F(RenderPixelTest, AMaskBitmapDrawsItsTintWhereItCoversAndItsColoursOnceItHasThem) {
    Bitmap mask{2, 1, {255, 0}, 0, 1, PixelFormat::Coverage};
    UiDrawList ui;
    ui.quads.push_back({{0, 0}, {kWidth, kHeight}, Vec4(0.9f, 0.1f, 0.1f, 1), &mask});
    FramePixels frame = draw(ui);
    // Columns at the centres of the two texels, so the linear filter reads one texel alone.
    EXPECT_TRUE(near(frame.at(kWidth / 4, kHeight / 2), kRed)) << "the covered half shows the tint";
    EXPECT_TRUE(near(frame.at(kWidth * 3 / 4, kHeight / 2), kSky)) << "the uncovered half shows the world";

    mask.pixels = {255, 255, 0, 255, 0, 0, 255, 255};
    mask.format = PixelFormat::Rgba;
    ++mask.version;
    ui.quads[0].color = Vec4(1);
    frame = draw(ui);
    EXPECT_TRUE(near(frame.at(kWidth / 4, kHeight / 2), {255, 255, 0, 255}));
    EXPECT_TRUE(near(frame.at(kWidth * 3 / 4, kHeight / 2), {0, 0, 255, 255}));
}

TEST_F(RenderPixelTest, AHalfTransparentQuadBlendsWithWhatIsBelow) {
    UiDrawList ui;
    ui.quads.push_back({{0, 0}, {kWidth, kHeight}, Vec4(0, 0, 0, 0.5f)});
    EXPECT_TRUE(near(draw(ui).at(10, 10), {68, 92, 115, 255}));
}

TEST_F(RenderPixelTest, ACameraPictureDrawsOnlyWhereAnImageShowsItAndNeverOnTheScreen) {
    // The stage stands far to the right, outside the main camera's view.
    addMesh("Model", MeshShape::Box, {100, 0, 3}, addMaterial("red", {0.9f, 0.1f, 0.1f, 1}));
    GameObject& stageEye = engine_->createObject("StageEye");
    stageEye.setLocalPosition({100, 0, 0});
    auto& stage = engine_->addBehaviour<Camera>(stageEye);
    setField(stage, "pictureSize", Json::array({64, 48}));
    setField(stage, "clearColor", Json::array({0, 0, 1, 1}));
    ASSERT_NE(stage.picture(), nullptr);

    EXPECT_TRUE(near(draw().at(kWidth / 2, kHeight / 2), kSky)) << "the screen's camera only";
    EXPECT_EQ(renderer().lastFrame().triangles, 0u)
        << "nothing: the box lies out of the screen's view and no image shows the picture";

    UiDrawList ui;
    ui.quads.push_back({{0, 0}, {80, 60}, Vec4(1), stage.picture(), {0, 1}, {1, 0}});
    const FramePixels frame = draw(ui);
    EXPECT_TRUE(near(frame.at(40, 30), kRed)) << "the model in the middle of the picture";
    EXPECT_TRUE(near(frame.at(2, 2), {0, 0, 255, 255})) << "the stage's own clear colour";
    EXPECT_TRUE(near(frame.at(120, 90), kSky)) << "beside the image";
}

TEST_F(RenderPixelTest, StaticAndMovingMeshesDrawnNearestFirstKeepTheirOwnLookAndHideWhatIsBehind) {
    addMesh("FarWall", MeshShape::Box, {0, 0, 8}, addMaterial("blue", {0.1f, 0.1f, 0.9f, 1}), true)
        .gameObject()
        .setLocalScale({12, 12, 1});
    addMesh("NearStatic", MeshShape::Box, {-1.2f, 0, 3}, addMaterial("green", {0.1f, 0.8f, 0.1f, 1}), true);
    addMesh("Moving", MeshShape::Box, {0.6f, 0, 4}, addMaterial("red", {0.9f, 0.1f, 0.1f, 1}));
    addMesh("MovingBehindTheWall", MeshShape::Box, {0, 0, 12}, addMaterial("white", Vec4(1)));
    const FramePixels frame = draw();
    EXPECT_TRUE(near(frame.at(kWidth / 2 - 40, kHeight / 2), {26, 204, 26, 255})) << "the near static box";
    EXPECT_TRUE(near(frame.at(kWidth / 2 + 15, kHeight / 2), kRed)) << "the moving box between the others";
    EXPECT_TRUE(near(frame.at(kWidth / 2, kHeight / 2 - 40), {26, 26, 230, 255})) << "the wall round them";
    EXPECT_TRUE(near(frame.at(kWidth / 2, kHeight / 2), {26, 26, 230, 255})) << "the wall over the box behind it";
}

struct CullCase {
    const char* name;
    Vec3 position;
    Vec3 eulerAngles;
    Vec3 scale;
    /// The fog's colour, ending 50 m out; nothing: no light and no fog.
    std::optional<Vec3> fogColor;
    glm::ivec2 pixel;
    Rgba color;
    std::size_t drawCalls;
};

class CullingPixelTest : public RenderPixelTest, public ::testing::WithParamInterface<CullCase> {};

// One red moving box before an eye at the origin looking along +z with the default 60° view.
TEST_P(CullingPixelTest, AMeshIsLeftOutOnlyWhenNoneOfItCanShow) {
    const CullCase& c = GetParam();
    if (c.fogColor) {
        GameObject& sun = engine_->createObject("Sun");
        sun.setActive(false);
        auto& light = engine_->addBehaviour<DirectionalLight>(sun);
        setField(light, "fogColor", Json::array({c.fogColor->r, c.fogColor->g, c.fogColor->b}));
        setField(light, "fogStart", 10.0f);
        setField(light, "fogEnd", 50.0f);
        sun.setActive(true);
    }
    GameObject& box =
        addMesh("Box", MeshShape::Box, c.position, addMaterial("red", {0.9f, 0.1f, 0.1f, 1})).gameObject();
    box.setEulerAngles(c.eulerAngles);
    box.setLocalScale(c.scale);
    const FramePixels frame = draw();
    EXPECT_TRUE(near(frame.at(c.pixel.x, c.pixel.y), c.color));
    EXPECT_EQ(renderer().lastFrame().drawCalls, c.drawCalls);
}

const Rgba kSkyColor{135, 184, 230, 255};
const Vec3 kSkyFog{0.53f, 0.72f, 0.9f};

INSTANTIATE_TEST_SUITE_P(
    Meshes, CullingPixelTest,
    ::testing::Values(
        // 20 m long, its middle far out to the left: only its end reaches the middle of the view.
        CullCase{
            "LongWithItsMiddleOutside", {-9, 0, 6}, Vec3(0), {20, 0.5f, 0.5f}, {}, {80, 60}, {230, 26, 26, 255}, 1},
        CullCase{"TurnedLongWithItsMiddleOutside",
                 {-9, 0, 6},
                 {0, 90, 0},
                 {0.5f, 0.5f, 20},
                 {},
                 {80, 60},
                 {230, 26, 26, 255},
                 1},
        // Its lower face, just inside the top edge of the view.
        CullCase{"AtTheTopEdge", {0, 3.3f, 5}, Vec3(0), Vec3(1), {}, {80, 2}, {230, 26, 26, 255}, 1},
        CullCase{"Behind", {0, 0, -5}, Vec3(0), Vec3(4), {}, {80, 60}, kSkyColor, 0},
        CullCase{"PastTheFogEndInTheSkysColour", {0, 0, 60}, Vec3(0), Vec3(8), kSkyFog, {80, 60}, kSkyColor, 0},
        // Fog of another colour leaves a silhouette against the sky.
        CullCase{"PastTheFogEndInAnotherColour",
                 {0, 0, 60},
                 Vec3(0),
                 Vec3(8),
                 Vec3(0.2f, 0.2f, 0.2f),
                 {80, 60},
                 {51, 51, 51, 255},
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

/// One moving mesh among those a case draws together.
struct Copy {
    MeshShape shape;
    Vec3 position;
    Vec3 eulerAngles;
    Vec3 scale;
    bool blue;  ///< drawn in the blue material, else the red one
};

struct CopiesCase {
    const char* name;
    std::vector<Copy> copies;
    std::size_t drawCalls;
};

class CopiesPixelTest : public RenderPixelTest, public ::testing::WithParamInterface<CopiesCase> {};

// Moving meshes of one shape and material share a draw call; each copy must still show as it does
// alone, at its own place and turn, lit by its own normals, in its own material.
TEST_P(CopiesPixelTest, EachCopyDrawnTogetherLooksAsItDoesAlone) {
    const CopiesCase& c = GetParam();
    GameObject& sun = engine_->createObject("Sun");
    sun.setEulerAngles({40, -60, 0});
    engine_->addBehaviour<DirectionalLight>(sun);
    const auto red = addMaterial("red", {0.9f, 0.1f, 0.1f, 1});
    const auto blue = addMaterial("blue", {0.1f, 0.1f, 0.9f, 1});
    std::vector<GameObject*> copies;
    for (const Copy& copy : c.copies) {
        GameObject& o = addMesh("Copy", copy.shape, copy.position, copy.blue ? blue : red).gameObject();
        o.setEulerAngles(copy.eulerAngles);
        o.setLocalScale(copy.scale);
        copies.push_back(&o);
    }
    const FramePixels together = draw();
    EXPECT_EQ(renderer().lastFrame().drawCalls, c.drawCalls);
    std::vector<FramePixels> alone;
    for (std::size_t k = 0; k < copies.size(); ++k) {
        for (std::size_t other = 0; other < copies.size(); ++other)
            copies[other]->setActive(other == k);
        alone.push_back(draw());
    }
    for (GameObject* o : copies)
        o->setActive(false);
    const FramePixels empty = draw();

    std::vector<int> compared(copies.size(), 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::optional<std::size_t> only;
            int covering = 0;
            for (std::size_t k = 0; k < copies.size(); ++k)
                if (alone[k].at(x, y) != empty.at(x, y)) {
                    only = k;
                    ++covering;
                }
            if (covering != 1) continue;
            ++compared[*only];
            ASSERT_TRUE(near(together.at(x, y), alone[*only].at(x, y)))
                << "copy " << *only << " at pixel (" << x << ", " << y << ")";
        }
    for (std::size_t k = 0; k < copies.size(); ++k)
        EXPECT_GT(compared[k], 20) << "copy " << k << " hardly shows, so it proves little";
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, CopiesPixelTest,
    ::testing::Values(CopiesCase{"OneShapeOneMaterialTurnedAndScaledApart",
                                 {{MeshShape::Box, {-1.6f, 0, 5}, Vec3(0), Vec3(1), false},
                                  {MeshShape::Box, {0, 0.6f, 6}, {30, 45, 0}, Vec3(1), false},
                                  {MeshShape::Box, {1.8f, -0.4f, 5}, {0, 20, 0}, {0.5f, 1.5f, 0.8f}, false}},
                                 1},
                      // The material changes between copies of one shape: the middle one keeps its own colour.
                      CopiesCase{"AMaterialChangeBetweenCopies",
                                 {{MeshShape::Box, {-1.6f, 0, 5}, Vec3(0), Vec3(1), false},
                                  {MeshShape::Box, {0, 0, 5}, {0, 30, 0}, Vec3(0.8f), true},
                                  {MeshShape::Box, {1.6f, 0, 5}, Vec3(0), Vec3(1), false}},
                                 2},
                      CopiesCase{"ShapesApartInOneMaterial",
                                 {{MeshShape::Sphere, {-1.4f, 0, 5}, Vec3(0), Vec3(1), false},
                                  {MeshShape::Box, {0, 0, 5}, {10, 10, 0}, Vec3(0.8f), false},
                                  {MeshShape::Sphere, {1.4f, 0, 5}, {0, 0, 90}, {0.6f, 1.4f, 0.6f}, false}},
                                 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Seen from 5 m straight above: x runs right and z up the picture.
class GroundPixelTest : public RenderPixelTest {
protected:
    void SetUp() override {
        RenderPixelTest::SetUp();
        camera_->gameObject().setPosition({0, 5, 0});
        camera_->gameObject().setEulerAngles({90, 0, 0});
    }
    /// The colour drawn where the world point `p` shows.
    Rgba pixelAt(const Vec3& p) {
        const Vec4 clip = camera_->projection(float(kWidth) / kHeight) * camera_->view() * Vec4(p, 1);
        const Vec2 ndc = Vec2(clip) / clip.w;
        return last_.at(int((ndc.x + 1) * 0.5f * kWidth), int((1 - ndc.y) * 0.5f * kHeight));
    }
    MeshRenderer& ground(const Vec3& centre, float size, std::shared_ptr<Material> material, bool isStatic) {
        MeshRenderer& r = addMesh("Ground", MeshShape::Plane, centre, std::move(material), isStatic);
        r.gameObject().setLocalScale(Vec3(size / 10.0f, 1, size / 10.0f));
        return r;
    }
    FramePixels last_;
};

TEST_F(GroundPixelTest, OpenStaticGroundIsLitAsMovingGroundAndDarkWhereABoxTakesItsSun) {
    GameObject& sun = engine_->createObject("Sun");
    sun.setActive(false);
    sun.setEulerAngles({50, 0, 0});  // shadows fall towards +z
    setField(engine_->addBehaviour<DirectionalLight>(sun), "bakeCellSize", 0.25f);
    sun.setActive(true);
    auto grey = addMaterial("grey", {0.5f, 0.5f, 0.5f, 1});
    ground({-1.6f, 0, 0}, 3, grey, true);
    ground({1.6f, 0, 0}, 3, grey, false);
    MeshRenderer& box = addMesh("Box", MeshShape::Box, {-1.6f, 0.3f, -0.5f}, grey, true);
    box.gameObject().setLocalScale(Vec3(0.6f));
    last_ = draw();

    const Rgba open = pixelAt({-1.6f, 0, 1.2f});
    const Rgba moving = pixelAt({1.6f, 0, 1.2f});
    EXPECT_TRUE(near(open, moving)) << "baked and per-pixel light differ on open ground";
    const Rgba shaded = pixelAt({-1.6f, 0, 0.05f});
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(shaded[i] + 40, open[i]) << "channel " << i << " in the box's shadow";
}

TEST_F(GroundPixelTest, ABlobDarkensTheGroundUnderItsObjectOnly) {
    PhysicsSystem physics(*engine_, PhysicsLayers{});
    auto grey = addMaterial("grey", {0.6f, 0.6f, 0.6f, 1});
    MeshRenderer& floor = ground({0, 0, 0}, 6, grey, true);
    floor.gameObject().setActive(false);
    engine_->addBehaviour<BoxCollider>(floor.gameObject()).setSize({10, 0.02f, 10});
    floor.gameObject().setActive(true);
    GameObject& thing = engine_->createObject("Thing");
    thing.setActive(false);
    thing.setPosition({0.5f, 0.4f, 0.5f});
    auto& blob = engine_->addBehaviour<BlobShadow>(thing);
    setField(blob, "strength", 0.6f);
    setField(blob, "fadeHeight", 4.0f);
    thing.setActive(true);
    engine_->step(1.0 / 60.0);
    last_ = draw();

    const Rgba bare = pixelAt({-1.5f, 0, -1.5f});
    EXPECT_TRUE(near(bare, {153, 153, 153, 255}));
    // 0.4 m up with a fade of 4 m: 0.9 of its strength.
    const int dark = int(153 * (1 - 0.6f * 0.9f) + 0.5f);
    EXPECT_TRUE(near(pixelAt({0.5f, 0, 0.5f}), {Uint8(dark), Uint8(dark), Uint8(dark), 255}));
    EXPECT_TRUE(near(pixelAt({1.5f, 0, 0.5f}), bare)) << "past the blob's rim";
}

// Pixels along the middle row that are neither the box's red nor the sky: blending at the box's
// edges, which only a stretched, lower-resolution picture has.
int blendedPixelsAcrossTheMiddle(const FramePixels& frame, const Rgba& red, const Rgba& sky) {
    int blended = 0;
    for (int x = 0; x < frame.width; ++x) {
        const Rgba p = frame.at(x, frame.height / 2);
        if (!near(p, red) && !near(p, sky)) ++blended;
    }
    return blended;
}

TEST_F(RenderPixelTest, AScaledWorldIsStretchedOverTheWholeWindowUnderAFullResolutionUi) {
    addMesh("Box", MeshShape::Box, {0, 0, 3}, addMaterial("red", {0.9f, 0.1f, 0.1f, 1}));
    UiDrawList ui;
    ui.quads.push_back({{10, 10}, {13, 13}, Vec4(0, 0, 1, 1)});
    EXPECT_EQ(blendedPixelsAcrossTheMiddle(draw(ui), kRed, kSky), 0) << "full scale has hard edges";

    renderer().setWorldScale(0.25f);
    const FramePixels frame = draw(ui);
    EXPECT_TRUE(near(frame.at(kWidth / 2, kHeight / 2), kRed));
    EXPECT_TRUE(near(frame.at(kWidth - 3, kHeight - 3), kSky)) << "the picture fills the window";
    EXPECT_TRUE(near(frame.at(2, kHeight - 3), kSky));
    EXPECT_GT(blendedPixelsAcrossTheMiddle(frame, kRed, kSky), 0) << "the world was not drawn smaller";
    // The UI lies over the stretched picture at the window's own pixels.
    EXPECT_TRUE(near(frame.at(10, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(near(frame.at(12, 12), {0, 0, 255, 255}));
    EXPECT_TRUE(near(frame.at(13, 11), kSky));
    EXPECT_TRUE(near(frame.at(11, 13), kSky));

    renderer().setWorldScale(1.0f);
    EXPECT_EQ(blendedPixelsAcrossTheMiddle(draw(ui), kRed, kSky), 0) << "back at full scale";
}

TEST(ScaledSize, KeepsAtLeastOnePixelAndTheFullSizeAtScaleOne) {
    EXPECT_EQ(scaledSize({1280, 720}, 1.0f), glm::ivec2(1280, 720));
    EXPECT_EQ(scaledSize({1280, 720}, 0.5f), glm::ivec2(640, 360));
    EXPECT_EQ(scaledSize({1280, 720}, 0.01f), glm::ivec2(320, 180)) << "clamped to a quarter";
    EXPECT_EQ(scaledSize({1280, 720}, 3.0f), glm::ivec2(1280, 720));
    EXPECT_EQ(scaledSize({1, 1}, 0.5f), glm::ivec2(1, 1));
}

}  // namespace
}  // namespace sl
