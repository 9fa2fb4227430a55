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

// Writes small scenes and scene parts to a temporary content folder, has ContentLibrary read them,
// and compares the ContentError it throws with the expected path and file. SceneFault puts one
// broken scene in the folder per case and also compares the kind of fault. ScenePart writes a host
// scene that pulls in files from scenes/parts, once to load it and otherwise to find faults. Both
// fixtures prepare the folder and the class registry in SetUp; each test then builds its own
// library, loads assets and creates an engine before anything is checked or loaded.
struct FaultCase {
    // Serves as the test name suffix and as part of the folder name, so it must be unique and hold
    // just letters, digits and underscores.
    const char* label;
    const char* sceneText;
    Fault fault;
    // A JSON pointer with indexes from zero. It is empty for text that does not parse, where there
    // is no value to point at.
    const char* jsonPath;
};

class SceneFault : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        // The label and process id keep cases apart, even when they run in parallel processes:
        // bad_json in process 4242 uses strikeline-fault-bad_json-4242.
        root_ = std::filesystem::temp_directory_path() /
                ("strikeline-fault-" + std::string(GetParam().label) + "-" + std::to_string(::getpid()));
        // Creates the root and its subfolder together. This has to come first, because ofstream
        // creates no folders and would fail without throwing.
        std::filesystem::create_directories(root_ / "scenes");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // library opens it. The list names a single scene, which makes broken.json the one under
        // check.
        std::ofstream(root_ / "scenes/build.json") << R"({"scenes": ["broken"]})";
        std::ofstream(root_ / "scenes/broken.json") << GetParam().sceneText;
        registerPlatformClasses(classes_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
    ClassRegistry classes_;
    MemoryPrefStore prefs_;
};

// The scene is checked, not played: checkAll has to throw by itself, with no frame stepped.
TEST_P(SceneFault, IsReportedWithTheFileAndTheJsonPath) {
    ContentLibrary content(root_, classes_);
    loadPlatformAssets(content);
    loadGameAssets(content);
    // Declared after the library whose address it takes, so it is destroyed before that library.
    Engine engine(classes_, prefs_, &content);
    try {
        content.checkAll(engine);
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below and GoogleTest reports it as a failure.
        FAIL() << "the faulty scene was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), GetParam().fault) << e.what();
        // Compared as a whole, so a fault reported at the enclosing behaviour or object does not
        // pass.
        EXPECT_EQ(e.jsonPath(), GetParam().jsonPath) << e.what();
        EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(faultName(GetParam().fault)), std::string::npos) << e.what();
    }
}

// Each scene carries one fault, and the path leads to the exact value. In
// /objects/0/behaviours/2/onClick/0/target the third behaviour of the first object is meant;
// onValueChanged/1 shows that the valid call before the null one was accepted. The numeric cases
// sit beyond what the type can hold: a float ends near 3.4e38, so 1e39 is too large, and
// 4294967296 is 2 to the 32nd, which would wrap to 0 in 32 bits.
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
                  "/objects/0/layer"},
        // A null target is no object to call, in every event that holds calls.
        FaultCase{"null_click_target",
                  R"({"objects": [{"name": "A", "behaviours": [{"class": "Button",
                      "onClick": [{"target": null, "op": "Pause"}]}]}]})",
                  Fault::MissingReference, "/objects/0/behaviours/0/onClick/0/target"},
        FaultCase{"null_submit_target",
                  R"({"objects": [{"name": "A", "behaviours": [{"class": "InputField",
                      "onSubmit": [{"target": null, "op": "Play", "behaviour": "AudioSource"}]}]}]})",
                  Fault::MissingReference, "/objects/0/behaviours/0/onSubmit/0/target"},
        FaultCase{"null_value_changed_target",
                  R"({"objects": [{"name": "A", "behaviours": [{"class": "Slider",
                      "onValueChanged": [{"target": "A", "op": "Play"}, {"target": null, "op": "Play"}]},
                      {"class": "AudioSource"}]}]})",
                  Fault::MissingReference, "/objects/0/behaviours/0/onValueChanged/1/target"},
        // Numbers the field's type cannot hold are refused, not turned into infinity or wrapped.
        FaultCase{"float_beyond_its_range",
                  R"({"objects": [{"name": "A", "behaviours": [{"class": "Image", "fillAmount": 1e39}]}]})",
                  Fault::OutOfRange, "/objects/0/behaviours/0/fillAmount"},
        FaultCase{"vector_component_beyond_float_range", R"({"objects": [{"name": "A", "scale": [1, -1e39, 1]}]})",
                  Fault::OutOfRange, "/objects/0/scale/1"},
        FaultCase{
            "whole_number_beyond_32_bits",
            R"({"objects": [{"name": "A", "behaviours": [{"class": "InputField", "characterLimit": 4294967296}]}]})",
            Fault::OutOfRange, "/objects/0/behaviours/0/characterLimit"},
        // Read as a signed 64-bit number this is -1.
        FaultCase{"whole_number_beyond_63_bits",
                  R"({"objects": [{"name": "A", "behaviours": [{"class": "InputField",
                      "characterLimit": 18446744073709551615}]}]})",
                  Fault::OutOfRange, "/objects/0/behaviours/0/characterLimit"}),
    [](const auto& info) { return std::string(info.param.label); });

// A scene part is read into the scene that includes it: its objects are the scene's (references
// reach into them), and a fault in it names the part's own file and the path inside it.
class ScenePart : public ::testing::Test {
protected:
    // Lists host as the only scene but does not write host.json. Each test must do that through
    // host() before it checks or loads.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("strikeline-part-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes" / "parts");
        std::ofstream(root_ / "scenes/build.json") << R"({"scenes": ["host"]})";
        registerPlatformClasses(classes_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The path is relative to the content root and its folder must already exist. A file of the
    // same name is replaced.
    void write(const std::string& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }
    // Takes the inside of the objects array, so several objects are passed separated by commas.
    // The first one is then found at /objects/0 in host.json.
    void host(const std::string& objects) { write("scenes/host.json", R"({"objects": [)" + objects + "]}"); }

    std::filesystem::path root_;
    ClassRegistry classes_;
    MemoryPrefStore prefs_;
};

// World and Sign come from the host, Yard and Gate from the part. Sign's click target crosses from
// one file into the other, so the load succeeds only if the part's objects are in place when
// references are resolved.
TEST_F(ScenePart, ItsObjectsJoinTheSceneAndReferencesReachIntoThem) {
    host(R"({"name": "World", "children": [{"include": "yard"}]},
            {"name": "Sign", "behaviours": [{"class": "Button", "onClick": [{"target": "World/Yard/Gate", "op": "Play",
             "behaviour": "AudioSource"}]}]})");
    write("scenes/parts/yard.json", R"({"name": "Yard", "active": false,
        "children": [{"name": "Gate", "behaviours": [{"class": "Text", "text": "open"}, {"class": "AudioSource"}]}]})");
    ContentLibrary content(root_, classes_);
    loadPlatformAssets(content);
    Engine engine(classes_, prefs_, &content);
    // Scene 0 is host, the single entry of build.json.
    engine.loadSceneNow(0);
    GameObject* gate = engine.find("World/Yard/Gate");
    ASSERT_NE(gate, nullptr);
    // Gate has no active flag of its own in the file; it is inactive because Yard above it is.
    EXPECT_FALSE(gate->activeInHierarchy());
}

struct PartFault {
    const char* label;
    const char* part;  // scenes/parts/part.json
    // Handed to host(), so it is the inside of the objects array.
    const char* hostObjects;
    // Searched for within the message, so the end of the path is enough.
    const char* file;
    // Counted from the root of the file named above. A part's root is the object itself, so its
    // paths start at /behaviours or /children, without /objects/0.
    const char* jsonPath;
};

// ScenePart is a plain fixture without parameters; the second base adds GetParam while SetUp and
// the writing helpers are inherited.
class ScenePartFault : public ScenePart, public ::testing::WithParamInterface<PartFault> {};

TEST_P(ScenePartFault, NamesTheFileAndPathOfTheFault) {
    // Written in every case, even where the host includes something else, so the missing_part case
    // fails over the name and not over an empty folder.
    write("scenes/parts/part.json", GetParam().part);
    host(GetParam().hostObjects);
    ContentLibrary content(root_, classes_);
    loadPlatformAssets(content);
    Engine engine(classes_, prefs_, &content);
    try {
        content.checkAll(engine);
        FAIL() << "the faulty part was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.jsonPath(), GetParam().jsonPath) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().file), std::string::npos) << e.what();
    }
}

// A fault in the include itself belongs to the file that holds the include: a bad name in the host
// gives host.json and /objects/0/include. For the part that includes itself, the host's include is
// valid and the fault is the nested one, at /children/0/include of the part.
INSTANTIATE_TEST_SUITE_P(
    EachFault, ScenePartFault,
    ::testing::Values(
        // Field values are read after every object exists: the fault still names the part.
        PartFault{"field_in_the_part", R"({"name": "P", "behaviours": [{"class": "Image", "fillAmount": "full"}]})",
                  R"({"include": "part"})", "parts/part.json", "/behaviours/0/fillAmount"},
        PartFault{"unknown_key_in_the_part", R"({"name": "P", "colour": 1})",
                  R"({"name": "W", "children": [{"include": "part"}]})", "parts/part.json", "/colour"},
        PartFault{"missing_part", R"({"name": "P"})", R"({"include": "nowhere"})", "host.json", "/objects/0/include"},
        PartFault{"path_as_a_name", R"({"name": "P"})", R"({"include": "../host"})", "host.json", "/objects/0/include"},
        PartFault{"keys_beside_the_include", R"({"name": "P"})", R"({"include": "part", "active": false})", "host.json",
                  "/objects/0/include"},
        PartFault{"a_part_that_includes_itself", R"({"name": "P", "children": [{"include": "part"}]})",
                  R"({"include": "part"})", "parts/part.json", "/children/0/include"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
