// Each kind of fault in a scene file is refused before the scene starts, with one message that
// names the file and the JSON path of the faulty value.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameAssets.hpp"
#include "platform/PlatformAssets.hpp"
#include "platform/PlatformClasses.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {
namespace {

struct FaultCase {
    const char* label;
    const char* sceneText;
    Fault fault;
    const char* jsonPath;
};

class SceneFault : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("strikeline-fault-" + std::string(GetParam().label) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes");
        std::ofstream(root_ / "scenes/build.json") << R"({"scenes": ["broken"]})";
        std::ofstream(root_ / "scenes/broken.json") << GetParam().sceneText;
        registerPlatformClasses(classes_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
    ClassRegistry classes_;
    MemoryPrefStore prefs_;
};

TEST_P(SceneFault, IsReportedWithTheFileAndTheJsonPath) {
    ContentLibrary content(root_, classes_);
    loadPlatformAssets(content);
    loadGameAssets(content);
    Engine engine(classes_, prefs_, &content);
    try {
        content.checkAll(engine);
        FAIL() << "the faulty scene was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), GetParam().fault) << e.what();
        EXPECT_EQ(e.jsonPath(), GetParam().jsonPath) << e.what();
        EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(faultName(GetParam().fault)), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachFaultClass, SceneFault,
    ::testing::Values(
        FaultCase{"bad_json", R"({"objects": [{"name": "A",]})", Fault::BadJson, ""},
        FaultCase{"unknown_behaviour", R"({"objects": [{"name": "A", "behaviours": [{"class": "Teleporter"}]}]})",
                  Fault::UnknownBehaviour, "/objects/0/behaviours/0/class"},
        FaultCase{"unknown_field", R"({"objects": [{"name": "A", "behaviours": [{"class": "Text", "txet": "x"}]}]})",
                  Fault::UnknownField, "/objects/0/behaviours/0/txet"},
        FaultCase{"wrong_type",
                  R"({"objects": [{"name": "A", "behaviours": [{"class": "Image", "fillAmount": "full"}]}]})",
                  Fault::WrongType, "/objects/0/behaviours/0/fillAmount"},
        FaultCase{"missing_reference",
                  R"({"objects": [{"name": "A", "behaviours": [{"class": "Button",
                      "onClick": [{"target": "Nowhere", "op": "Pause"}]}]}]})",
                  Fault::MissingReference, "/objects/0/behaviours/0/onClick/0/target"},
        // The target has a Play, but not on the class the call names.
        FaultCase{"call_on_a_class_without_the_operation",
                  R"({"objects": [{"name": "A", "behaviours": [{"class": "Text"}, {"class": "AudioSource"},
                      {"class": "Button", "onClick": [{"target": "A", "behaviour": "Text", "op": "Play"}]}]}]})",
                  Fault::MissingReference, "/objects/0/behaviours/2/onClick/0/target"},
        FaultCase{"missing_asset",
                  R"({"objects": [{"name": "A", "behaviours": [{"class": "AudioSource", "clip": "nope"}]}]})",
                  Fault::MissingReference, "/objects/0/behaviours/0/clip"},
        FaultCase{"index_out_of_range", R"({"objects": [{"name": "A", "layer": 32}]})", Fault::IndexOutOfRange,
                  "/objects/0/layer"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
