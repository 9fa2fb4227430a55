/*
 * Checks materials at three levels: materials shared by renderers in a scene, the JSON file that
 * fills an asset shelf, and the painter that turns a recipe into pixels. The scene tests add
 * materials and meshes through a common fixture, then read them back through the renderers or
 * merge the static ones into batches. The file tests write JSON text to disk, load it, and look at
 * either the shelf or the error. The painter tests need no scene and no file, only a class
 * registry and a reader.
 */
#include <algorithm>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "platform/render/StaticBatches.hpp"
#include "support/TestFiles.hpp"

namespace sl {
namespace {

using MaterialTest = test::RenderScene;

TEST_F(MaterialTest, ASwappedTextureShowsOnEveryModelUsingTheMaterial) {
    auto weapon = addMaterial("weapon_standard", Vec4(1.0f));
    auto other = addMaterial("metal", Vec4(1.0f));
    MeshRenderer& preview = addMesh("Preview", MeshShape::Box, {}, nullptr);
    MeshRenderer& inHand = addMesh("InHand", MeshShape::Box, {}, nullptr);
    MeshRenderer& crate = addMesh("Crate", MeshShape::Box, {}, nullptr);
    // Renderers get their material the way scenes give it: by name through the library.
    setField(preview, "material", "weapon_standard");
    setField(inHand, "material", "weapon_standard");
    setField(crate, "material", "metal");

    // The swap goes through the library's material and not through a renderer, so both weapon
    // models show it only if they hold that same object and not a copy.
    auto gold = std::make_shared<const Texture>(Texture{"skin_gold", {}});
    assets_.find<Material>("weapon_standard")->setMainTexture(gold);
    EXPECT_EQ(preview.material()->mainTexture(), gold);
    EXPECT_EQ(inHand.material()->mainTexture(), gold);
    EXPECT_EQ(crate.material()->mainTexture(), nullptr);
    // The field still writes out the material's name, so changing the texture has not changed what
    // the renderer refers to.
    EXPECT_EQ(preview.classInfo().field("material")->write(preview), "weapon_standard");
}

TEST_F(MaterialTest, AnUnknownMaterialOrTextureNameIsAContentFault) {
    MeshRenderer& r = addMesh("Box", MeshShape::Box, {}, nullptr);
    try {
        setField(r, "material", "chrome");
        // FAIL records the failure and returns from the test. It throws no ContentError, so the
        // handler below cannot swallow it.
        FAIL() << "no fault";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), Fault::MissingReference);
        EXPECT_NE(std::string(e.what()).find("no material called \"chrome\""), std::string::npos) << e.what();
    }
    // A value of the wrong type must be reported as a content error too, just like a name that is
    // not found.
    EXPECT_THROW(setField(r, "material", 3), ContentError);
    PlainReader reader("test", classes_);
    std::shared_ptr<const Texture> texture;
    EXPECT_THROW(FieldCodec<std::shared_ptr<const Texture>>::read("nope", texture, reader), ContentError);
}

TEST_F(MaterialTest, StaticMeshesMergePerMaterialAndLayer) {
    auto wall = addMaterial("wall", Vec4(1.0f));
    auto ground = addMaterial("ground", Vec4(1.0f));
    addMesh("WallA", MeshShape::Box, {0, 0, 0}, wall, true);
    addMesh("WallB", MeshShape::Box, {5, 0, 0}, wall, true);
    addMesh("Floor", MeshShape::Plane, {0, 0, 0}, ground, true);
    addMesh("Soldier", MeshShape::Capsule, {0, 0, 0}, wall, false);
    MeshRenderer& onWeaponLayer = addMesh("Gun", MeshShape::Box, {0, 0, 0}, wall, true);
    onWeaponLayer.gameObject().setLayer(8);

    // Five meshes give three batches: the two walls merge into 2 x 12 = 24 triangles, the floor
    // keeps its 2, and the gun stands alone because its layer differs although its material is the
    // wall's. The capsule is not static and must be left out. The checks index the batches, so
    // they also fix their order.
    const std::vector<StaticBatch> batches = mergeStaticMeshes(world_.meshes.items());
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].material, wall);
    EXPECT_EQ(batches[0].mesh.triangleCount(), 24u);
    EXPECT_EQ(batches[1].material, ground);
    EXPECT_EQ(batches[1].mesh.triangleCount(), 2u);
    EXPECT_EQ(batches[2].layer, 8);
    // The second wall's corners are in world space, 5 m along x.
    float maxX = -1e9f;
    for (const Vertex& v : batches[0].mesh.vertices)
        maxX = std::max(maxX, v.position.x);
    // A box reaches 0.5 from its centre, so the wall at x = 5 ends at 5.5. Corners left in the
    // mesh's own space would stop at 0.5.
    EXPECT_FLOAT_EQ(maxX, 5.5f);

    const std::uint64_t before = world_.staticVersion();
    // Hiding a static mesh makes batches merged earlier out of date, so the version has to grow.
    // By how much is left open.
    onWeaponLayer.gameObject().setActive(false);
    EXPECT_GT(world_.staticVersion(), before);
}

class MaterialFileTest : public ::testing::Test {
protected:
    std::string write(const std::string& text) { return test::writeTestFile(text, "materials.json"); }
};

TEST_F(MaterialFileTest, ReadsTexturesAndMaterialsThatShareThem) {
    AssetShelf assets;
    // The path on disk and the name given for the file are separate arguments. The fault tests
    // below expect the second one in the message.
    loadMaterials(write(R"({
        "textures": {"camo": {"pattern": "camo", "size": 16, "colors": [[0, 0, 0], [1, 1, 1]]}},
        "materials": {"a": {"color": [1, 0, 0, 1], "mainTexture": "camo"}, "b": {"mainTexture": "camo"}}})"),
                  "content/render/materials.json", assets);
    const MaterialLibrary& materials = assets.library<Material>();
    ASSERT_NE(materials.find("a"), nullptr);
    EXPECT_EQ(materials.find("a")->color(), Vec4(1, 0, 0, 1));
    // Material b gives no colour and must come out white, which leaves its texture untinted.
    EXPECT_EQ(materials.find("b")->color(), Vec4(1.0f));
    EXPECT_EQ(materials.find("a")->mainTexture(), assets.find<const Texture>("camo"));
    // Both materials must point at one texture object; two equal copies would fail this pointer
    // comparison.
    EXPECT_EQ(materials.find("a")->mainTexture(), materials.find("b")->mainTexture());
    EXPECT_EQ(materials.find("zzz"), nullptr);
    EXPECT_EQ(materials.names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(MaterialFileTest, AMissingFileIsAnEmptyLibrary) {
    AssetShelf assets;
    // The folder is absent as well as the file, and loading must still return without a fault.
    loadMaterials(::testing::TempDir() + "/absent/materials.json", "content/render/materials.json", assets);
    ASSERT_NE(assets.findLibrary<Material>(), nullptr) << "fields naming a material say which name is missing";
    EXPECT_TRUE(assets.findLibrary<Material>()->names().empty());
}

// One broken file and the JSON path its error must carry.
struct BadFile {
    const char* text;
    const char* where;
};

// The parameter comes in through WithParamInterface because the base fixture already derives from
// Test; TestWithParam would bring in a second Test base.
class MaterialFileFaultTest : public MaterialFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(MaterialFileFaultTest, NamesTheFileAndThePathOfTheFault) {
    try {
        AssetShelf assets;
        loadMaterials(write(GetParam().text), "content/render/materials.json", assets);
        FAIL() << "no fault";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("content/render/materials.json"), std::string::npos) << message;
        EXPECT_EQ(e.jsonPath(), GetParam().where) << message;
    }
}

// The path is compared exactly. An unknown key is blamed by its own path, as in
// /materials/a/colour, but a missing pattern has no key to point at, so the path stops at the
// texture, /textures/t.
INSTANTIATE_TEST_SUITE_P(
    Faults, MaterialFileFaultTest,
    ::testing::Values(BadFile{R"({"materials": {"a": {"mainTexture": "missing"}}})", "/materials/a/mainTexture"},
                      BadFile{R"({"materials": {"a": {"colour": [1, 1, 1, 1]}}})", "/materials/a/colour"},
                      BadFile{R"({"materials": {"a": {"color": [1, 1]}}})", "/materials/a/color"},
                      BadFile{R"({"textures": {"t": {"pattern": "plaid"}}})", "/textures/t/pattern"},
                      BadFile{R"({"textures": {"t": {"pattern": "noise", "size": 100}}})", "/textures/t/size"},
                      BadFile{R"({"textures": {"t": {"size": 64}}})", "/textures/t"},
                      BadFile{R"({"meshes": {}})", "/meshes"}));

TEST(ProceduralTexture, EveryPatternPaintsAFullOpaqueRepeatablePicture) {
    ClassRegistry classes;
    PlainReader reader("test", classes);
    for (const char* pattern : {"solid", "checker", "noise", "stripes", "camo", "brick", "metal"}) {
        const Json recipe = {{"pattern", pattern}, {"size", 32}, {"colors", {{0.1, 0.2, 0.3}, {0.9, 0.8, 0.7}}}};
        const Texture a = paintTexture("t", recipe, reader);
        const Texture b = paintTexture("t", recipe, reader);
        // These two checks stop the test on failure, because the loop below reads four bytes at a
        // time and relies on a whole number of pixels.
        ASSERT_EQ(a.bitmap.width, 32) << pattern;
        ASSERT_EQ(a.bitmap.pixels.size(), 32u * 32u * 4u) << pattern;
        EXPECT_EQ(a.bitmap.pixels, b.bitmap.pixels) << pattern << " differs between runs";
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < a.bitmap.pixels.size(); i += 4) {
            EXPECT_EQ(a.bitmap.pixels[i + 3], 255) << pattern;
            // Packs the three channels into one number so the set can count distinct colours: 255,
            // 128, 0 becomes 0xFF8000.
            colours.insert(a.bitmap.pixels[i] << 16 | a.bitmap.pixels[i + 1] << 8 | a.bitmap.pixels[i + 2]);
        }
        // Compares two yes-or-no answers, so it works both ways: solid must have exactly one
        // colour, and every other pattern must not. A checker with two colours gives false ==
        // false and passes.
        EXPECT_EQ(colours.size() == 1, std::string(pattern) == "solid") << pattern << ": " << colours.size();
    }
}

// The seeds at the ends of a whole number's range, where a seed's neighbour once overflowed: each
// noisy pattern still paints, repeatably, a picture of its own for each of them.
TEST(ProceduralTexture, EverySeedAFileCanGivePaintsItsOwnPicture) {
    ClassRegistry classes;
    PlainReader reader("test", classes);
    const std::vector<int> seeds{std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1};
    for (const char* pattern : {"noise", "camo", "brick", "metal"}) {
        std::set<std::vector<std::uint8_t>> pictures;
        for (const int seed : seeds) {
            // No colours are given, so this also covers a recipe that leaves them to the painter.
            const Json recipe = {{"pattern", pattern}, {"size", 16}, {"seed", seed}};
            const Texture a = paintTexture("t", recipe, reader);
            EXPECT_EQ(a.bitmap.pixels, paintTexture("t", recipe, reader).bitmap.pixels) << pattern << " " << seed;
            pictures.insert(a.bitmap.pixels);
        }
        // The set drops equal pictures, so it holds three only if all three seeds paint
        // differently.
        EXPECT_EQ(pictures.size(), seeds.size()) << pattern << ": two seeds paint the same picture";
    }
}

}  // namespace
}  // namespace sl
