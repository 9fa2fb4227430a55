// What a check of the content folder accepts, the run can start: every file it reads is bounded
// and every rule the code relies on is checked, whether content sets the field or leaves it out.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/PlatformAssets.hpp"
#include "platform/PlatformClasses.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/data/ContentReader.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {
namespace {

/// Reads entries 0 and 1 of its points unchecked, as much game code reads its lists.
class TwoPoints final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "TwoPoints";
    static void describe(ClassBuilder<TwoPoints>& c) { c.field("points", &TwoPoints::points, {.minCount = 2}); }
    // Empty by default, so an object that leaves the field out breaks the rule of at least two
    // entries.
    std::vector<float> points;
};

/// The same rule, met by the class's own value.
class TwoPointsByDefault final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "TwoPointsByDefault";
    static void describe(ClassBuilder<TwoPointsByDefault>& c) {
        c.field("points", &TwoPointsByDefault::points, {.minCount = 2});
    }
    // Two entries from the start, so leaving the field out is sound here.
    std::vector<float> points{0.0f, 1.0f};
};

// Gives each test a content folder with the least that loads: a build list naming one scene, and
// that scene without objects. A test then overwrites the files it is about.
class ContentLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        // Tests within one process use the same path in turn, so TearDown has to remove it.
        root_ = std::filesystem::temp_directory_path() / ("strikeline-load-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes" / "parts");
        std::filesystem::create_directories(root_ / "templates");
        write("scenes/build.json", R"({"scenes": ["host"]})");
        write("scenes/host.json", R"({"objects": []})");
        registerPlatformClasses(classes_);
        registerClass<TwoPoints>(classes_);
        registerClass<TwoPointsByDefault>(classes_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The stream is a temporary, closed at the end of the statement, so the text is on file before
    // anything reads it. An existing file is replaced, but a missing folder is not created.
    void write(const std::string& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }

    /// The fault a check of the content finds, or nothing.
    std::optional<ContentError> checkFault() {
        // The library is built inside the try because its constructor already reads the build list
        // and may throw. It is declared before the engine, which gets a pointer to it, so the
        // engine is destroyed first. The fault is returned by value and outlives both.
        try {
            ContentLibrary content(root_, classes_);
            loadPlatformAssets(content);
            Engine engine(classes_, prefs_, &content);
            content.checkAll(engine);
            return std::nullopt;
        } catch (const ContentError& e) {
            return e;
        }
    }

    std::filesystem::path root_;
    ClassRegistry classes_;
    MemoryPrefStore prefs_;
};

// One object nested `depth` deep in children.
std::string deepObject(std::size_t depth) {
    // Built with loops, since recursion at this depth would strain the test's own stack. A depth
    // of 2 gives two objects named N, one inside the other, with Leaf inside the inner one.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (std::size_t i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

// `hostObjects` brings the deep file into the checked scene through an include. It is empty for
// the template, which has to be checked even though no scene mentions it.
struct DeepFile {
    const char* label;
    const char* relative;  // the deep file
    std::string text;
    const char* hostObjects;  // of the scene that is checked
    const char* pathStart;
};

class DeepContent : public ContentLoad, public ::testing::WithParamInterface<DeepFile> {};

TEST_P(DeepContent, IsRefusedNamingTheFileAndPath) {
    write(GetParam().relative, GetParam().text);
    write("scenes/host.json", std::string(R"({"objects": [)") + GetParam().hostObjects + "]}");
    const std::optional<ContentError> fault = checkFault();
    ASSERT_TRUE(fault) << "the deep file was accepted";
    EXPECT_EQ(fault->fault(), Fault::BadJson) << fault->what();
    EXPECT_NE(fault->file().find(GetParam().relative), std::string::npos) << fault->what();
    // rfind with position 0 asks whether the path starts with this text. Only the start is
    // compared, so the test does not depend on how deep the reader goes before it refuses.
    EXPECT_EQ(fault->jsonPath().rfind(GetParam().pathStart, 0), 0U) << fault->what();
}

INSTANTIATE_TEST_SUITE_P(EachFileKind, DeepContent,
                         ::testing::Values(DeepFile{"part_children", "scenes/parts/deep.json", deepObject(100000),
                                                    R"({"include": "deep"})", "/children/0/children/0"},
                                           DeepFile{"template_children", "templates/deep.json", deepObject(100000), "",
                                                    "/children/0/children/0"},
                                           DeepFile{"field_value", "scenes/parts/deep.json",
                                                    R"({"name": "P", "behaviours": [{"class": "Text", "text": )" +
                                                        std::string(100000, '[') + std::string(100000, ']') + "}]}",
                                                    R"({"include": "deep"})", "/behaviours/0/text/0/0/0"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ContentLoad, ADeepSceneIsRefusedNamingItsPath) {
    // Here the nesting is in the scene file itself and not in an included part, so the path starts
    // at the scene's own object list.
    write("scenes/host.json", R"({"objects": [)" + deepObject(100000) + "]}");
    const std::optional<ContentError> fault = checkFault();
    ASSERT_TRUE(fault) << "the deep scene was accepted";
    EXPECT_EQ(fault->fault(), Fault::BadJson) << fault->what();
    EXPECT_NE(fault->file().find("scenes/host.json"), std::string::npos) << fault->what();
    EXPECT_EQ(fault->jsonPath().rfind("/objects/0/children/0/children/0", 0), 0U) << fault->what();
}

TEST_F(ContentLoad, ADeepContentListIsRefusedNamingItsPath) {
    write("records.json", R"({"records": {"first": )" + std::string(100000, '[') + std::string(100000, ']') + "}}");
    // Built outside the try: the build list from SetUp is sound, so a fault thrown here would be a
    // failure of its own and not the one expected below.
    ContentLibrary content(root_, classes_);
    try {
        // The callback reads nothing, so the refusal has to come from readContentList and not from
        // code that reads a record.
        readContentList(content, "records.json", "records", [](const std::string&, const Json&, FieldReader&) {});
        FAIL() << "the deep list was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), Fault::BadJson) << e.what();
        EXPECT_NE(e.file().find("records.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.jsonPath().rfind("/records/first/0/0", 0), 0U) << e.what();
    }
}

struct BuildListCase {
    const char* label;
    const char* text;
    Fault fault;
    const char* jsonPath;
};

class BuildList : public ContentLoad, public ::testing::WithParamInterface<BuildListCase> {};

TEST_P(BuildList, ThatNoRunCouldStartIsRefusedAtLoad) {
    write("scenes/build.json", GetParam().text);
    try {
        // Construction alone must throw; no scene is checked or loaded in this test.
        ContentLibrary content(root_, classes_);
        FAIL() << "the build list was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), GetParam().fault) << e.what();
        EXPECT_EQ(e.jsonPath(), GetParam().jsonPath) << e.what();
        EXPECT_NE(e.file().find("scenes/build.json"), std::string::npos) << e.what();
    }
}

// A fault of the list as a whole is placed at "/scenes", and a fault of one entry at its index, as
// with "/scenes/0" for the name that is really a path.
INSTANTIATE_TEST_SUITE_P(EachFault, BuildList,
                         ::testing::Values(
                             // The game starts with the first scene: with none it has nothing to start.
                             BuildListCase{"empty", R"({"scenes": []})", Fault::IndexOutOfRange, "/scenes"},
                             BuildListCase{"not_a_list", R"({"scenes": "host"})", Fault::WrongType, "/scenes"},
                             BuildListCase{"path_as_a_name", R"({"scenes": ["../host"]})", Fault::WrongType,
                                           "/scenes/0"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct LeftOutCase {
    const char* label;
    const char* relative;
    const char* text;
    const char* jsonPath;  // nullptr: sound
};

class LeftOutField : public ContentLoad, public ::testing::WithParamInterface<LeftOutCase> {};

TEST_P(LeftOutField, KeepsTheRulesTheCodeReadsItBy) {
    write(GetParam().relative, GetParam().text);
    const std::optional<ContentError> fault = checkFault();
    if (!GetParam().jsonPath) {
        // The text after the check is evaluated only when the check fails, which is when there is
        // a fault to read from.
        EXPECT_FALSE(fault) << fault->what();
        return;
    }
    ASSERT_TRUE(fault) << "the content was accepted";
    EXPECT_EQ(fault->fault(), Fault::IndexOutOfRange) << fault->what();
    EXPECT_EQ(fault->jsonPath(), GetParam().jsonPath) << fault->what();
    // A field that was left out has no place of its own in the file, so the path can only lead to
    // the behaviour. The message has to name the field, or the author of the content could not
    // tell which one is meant.
    EXPECT_NE(std::string(fault->what()).find("points"), std::string::npos) << fault->what();
}

// The paths count from 0: in the first row Text is behaviour 0 and TwoPoints is behaviour 1, so
// the fault is at "/objects/0/behaviours/1". When the field is set but too short, the path goes on
// to the field itself.
INSTANTIATE_TEST_SUITE_P(
    EachPlace, LeftOutField,
    ::testing::Values(
        LeftOutCase{"left_out_in_a_scene", "scenes/host.json",
                    R"({"objects": [{"name": "A", "behaviours": [{"class": "Text"}, {"class": "TwoPoints"}]}]})",
                    "/objects/0/behaviours/1"},
        LeftOutCase{"left_out_in_a_template", "templates/spawned.json",
                    R"({"name": "S", "children": [{"name": "C", "behaviours": [{"class": "TwoPoints"}]}]})",
                    "/children/0/behaviours/0"},
        LeftOutCase{"set_too_short", "scenes/host.json",
                    R"({"objects": [{"name": "A", "behaviours": [{"class": "TwoPoints", "points": [1]}]}]})",
                    "/objects/0/behaviours/0/points"},
        LeftOutCase{"set_long_enough", "scenes/host.json",
                    R"({"objects": [{"name": "A", "behaviours": [{"class": "TwoPoints", "points": [1, 2]}]}]})",
                    nullptr},
        LeftOutCase{"left_out_where_the_class_meets_the_rule", "scenes/host.json",
                    R"({"objects": [{"name": "A", "behaviours": [{"class": "TwoPointsByDefault"}]}]})", nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ContentLoad, ASceneOfManyRootsChecksAndLoadsWithEveryReference) {
    // Each root calls the one before it, so every reference is looked up among all the roots.
    constexpr int kRoots = 20000;
    // The first root has no button, as there is no root before it to call.
    std::string objects = R"({"name": "R0", "behaviours": [{"class": "AudioSource"}]})";
    for (int i = 1; i < kRoots; ++i)
        objects += R"(, {"name": "R)" + std::to_string(i) +
                   R"(", "behaviours": [{"class": "AudioSource"}, {"class": "Button", "onClick": [{"target": "R)" +
                   std::to_string(i - 1) + R"(", "op": "Play"}]}]})";
    write("scenes/host.json", R"({"objects": [)" + objects + "]}");
    ContentLibrary content(root_, classes_);
    loadPlatformAssets(content);
    Engine engine(classes_, prefs_, &content);
    // There are 19999 references to resolve. Searching the roots from the front for each one would
    // take 1 + 2 + ... + 19999, about 200 million name comparisons, so a slow lookup shows up as a
    // very long test.
    content.checkAll(engine);
    engine.loadSceneNow(0);
    EXPECT_EQ(engine.activeScene().roots.size(), static_cast<std::size_t>(kRoots));
    // Must stop the test on failure, because the next line uses the result without checking it.
    ASSERT_NE(engine.find("R19999"), nullptr);
    EXPECT_TRUE(engine.find("R19999")->activeInHierarchy());
}

TEST_F(ContentLoad, ASceneFileThatIsAPipeIsRefusedInsteadOfWaited) {
    // The sound scene from SetUp has to go first, since mkfifo fails when the path already exists.
    std::filesystem::remove(root_ / "scenes/host.json");
    // Opening a pipe for plain reading blocks until someone opens it for writing, and nobody does
    // here. A reader that did not look at the kind of file first would hang this test instead of
    // failing it.
    ASSERT_EQ(::mkfifo((root_ / "scenes/host.json").c_str(), 0600), 0);
    const std::optional<ContentError> fault = checkFault();
    ASSERT_TRUE(fault) << "the pipe was read";
    EXPECT_EQ(fault->fault(), Fault::Unreadable) << fault->what();
    EXPECT_NE(fault->file().find("scenes/host.json"), std::string::npos) << fault->what();
}

}  // namespace
}  // namespace sl
