// Difficulty tables: the shipped levels grow harder in every way, a faulty file is reported with
// the file and the JSON path, and a mind takes the level it is given, clamped.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/PlatformAssets.hpp"
#include "platform/PlatformClasses.hpp"
#include "platform/ai/AgentDifficulty.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/ContentLibrary.hpp"

namespace sl::test {
namespace {

/// A content folder of its own holding only a difficulty file.
class DifficultyFile : public ::testing::Test {
protected:
    // The folder name joins the test's name and the process id, so tests running at the same time
    // do not write into each other's content. A parameterised test's name holds a slash, which
    // makes the root two folders deep; create_directories makes both.
    DifficultyFile() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("strikeline-difficulty-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "ai");
        // The stream is a temporary, closed at the end of its statement, so the text is on disk
        // before a library reads the folder.
        std::ofstream(root_ / "scenes/build.json") << R"({"scenes": ["unbuilt"]})";
        registerPlatformClasses(classes_);
    }
    // Runs after the test body, when the library that `load` returned to it is already gone.
    ~DifficultyFile() override { std::filesystem::remove_all(root_); }

    // Writes `text` as the difficulty file and loads a new library from the folder. Whatever the
    // loading throws passes through to the caller, which is how DifficultyFaults gets hold of its
    // ContentError.
    std::unique_ptr<ContentLibrary> load(const std::string& text) {
        std::ofstream(root_ / "ai/difficulty.json") << text;
        auto content = std::make_unique<ContentLibrary>(root_, classes_);
        loadPlatformAssets(*content);
        return content;
    }

    std::filesystem::path root_;
    ClassRegistry classes_;
};

// Compares neighbouring levels only: if normal beats easy and hard beats normal, hard beats easy
// too. The comparisons are strict, so two levels that share a value fail.
TEST(ShippedDifficulty, EachLevelIsHarderThanTheOneBelowInEveryWay) {
    ClassRegistry classes;
    registerPlatformClasses(classes);
    ContentLibrary content(STRIKELINE_CONTENT_DIR, classes);
    loadPlatformAssets(content);
    // Filled in the order of kDifficultyNames, which has to run from easiest to hardest, since the
    // loop below takes index i - 1 as the easier one.
    std::shared_ptr<const AgentDifficulty> levels[3];
    for (std::size_t i = 0; i < kDifficultyNames.size(); ++i) {
        levels[i] = content.assets().find<const AgentDifficulty>(kDifficultyNames[i]);
        // Stops here when a level is missing; the loops below dereference all three pointers.
        ASSERT_TRUE(levels[i]) << kDifficultyNames[i];
    }
    for (int i = 1; i < 3; ++i) {
        const AgentDifficulty& easier = *levels[i - 1];
        const AgentDifficulty& harder = *levels[i];
        SCOPED_TRACE(harder.name);
        EXPECT_LT(harder.reactionTime, easier.reactionTime);
        EXPECT_LT(harder.aimError, easier.aimError);
        EXPECT_LT(harder.settledAimError, easier.settledAimError);
        EXPECT_LT(harder.aimSettleTime, easier.aimSettleTime);
        EXPECT_GT(harder.viewAngle, easier.viewAngle);
        EXPECT_GT(harder.viewDistance, easier.viewDistance);
        EXPECT_GT(harder.hearingRadius, easier.hearingRadius);
        EXPECT_GT(harder.grenadeUse, easier.grenadeUse);
        EXPECT_LT(harder.grenadeCooldown, easier.grenadeCooldown);
        EXPECT_GT(harder.damageScale, easier.damageScale);
    }
    // The aim settles on target: the settled error is below the first one at every level.
    for (const auto& level : levels)
        EXPECT_LT(level->settledAimError, level->aimError) << level->name;
}

// A field left out of the file keeps the struct's default, so `easy` changes its reaction time and
// nothing else that is checked here. The default is read from a fresh AgentDifficulty, not written
// as a number, so tuning it does not break the test. 360 and 1 must be accepted as they stand.
TEST_F(DifficultyFile, ReadsEachLevelOverTheDefaults) {
    const auto content = load(R"({"difficulty": {"easy": {"reactionTime": 1.5}, "normal": {},
                                                 "hard": {"viewAngle": 360, "grenadeUse": 1}}})");
    const auto easy = content->assets().find<const AgentDifficulty>("easy");
    const auto hard = content->assets().find<const AgentDifficulty>("hard");
    ASSERT_TRUE(easy && hard);
    EXPECT_FLOAT_EQ(easy->reactionTime, 1.5f);
    EXPECT_FLOAT_EQ(easy->viewAngle, AgentDifficulty{}.viewAngle);
    EXPECT_FLOAT_EQ(hard->viewAngle, 360.0f);
    EXPECT_FLOAT_EQ(hard->grenadeUse, 1.0f);
}

// Does not go through `load`, which would write the file. Loading must not throw here; the lookup
// simply finds nothing.
TEST_F(DifficultyFile, AMissingFileLeavesTheLibraryEmpty) {
    auto content = std::make_unique<ContentLibrary>(root_, classes_);
    loadPlatformAssets(*content);
    EXPECT_FALSE(content->assets().find<const AgentDifficulty>("normal"));
}

struct DifficultyFault {
    const char* label;
    /// The levels after "easy" and "normal", which every faulty file holds well formed, so that
    /// only its own fault is wrong; or, when `whole` is set, the whole file.
    const char* levels;
    Fault fault;
    const char* jsonPath;
    // Null in the cases that only vary `levels`; the test then builds the file round them.
    const char* whole = nullptr;
};

class DifficultyFaults : public DifficultyFile, public ::testing::WithParamInterface<DifficultyFault> {};

TEST_P(DifficultyFaults, AreReportedWithTheFileAndTheJsonPath) {
    const DifficultyFault& c = GetParam();
    // Puts a comma before `levels` only when there is something to add. `"hard": [1]` gives
    // `{"difficulty": {"easy": {}, "normal": {}, "hard": [1]}}`, while an empty one leaves the two
    // good levels and still valid JSON.
    const std::string levels = *c.levels ? std::string(", ") + c.levels : "";
    const std::string text = c.whole ? c.whole : R"({"difficulty": {"easy": {}, "normal": {})" + levels + "}}";
    try {
        load(text);
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "the faulty table was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), c.fault) << e.what();
        EXPECT_EQ(e.jsonPath(), c.jsonPath) << e.what();
        EXPECT_NE(std::string(e.what()).find("ai/difficulty.json"), std::string::npos) << e.what();
    }
}

// Each label becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores. `unknown_level` also carries a valid `hard`, or the missing level would be a second
// fault. A missing level has no node of its own, so its path is that of the parent object.
INSTANTIATE_TEST_SUITE_P(
    EachFault, DifficultyFaults,
    ::testing::Values(
        DifficultyFault{"no_list", "", Fault::WrongType, "", R"({"levels": {}})"},
        DifficultyFault{"not_an_object", R"("hard": [1])", Fault::WrongType, "/difficulty/hard"},
        DifficultyFault{"unknown_field", R"("hard": {"aimErr": 1})", Fault::UnknownField, "/difficulty/hard/aimErr"},
        DifficultyFault{"wrong_type", R"("hard": {"viewAngle": "wide"})", Fault::WrongType,
                        "/difficulty/hard/viewAngle"},
        DifficultyFault{"negative_reaction", R"("hard": {"reactionTime": -0.1})", Fault::IndexOutOfRange,
                        "/difficulty/hard/reactionTime"},
        DifficultyFault{"blind", R"("hard": {"viewAngle": 0})", Fault::IndexOutOfRange, "/difficulty/hard/viewAngle"},
        DifficultyFault{"chance_above_one", R"("hard": {"grenadeUse": 1.5})", Fault::IndexOutOfRange,
                        "/difficulty/hard/grenadeUse"},
        DifficultyFault{"unknown_level", R"("hard": {}, "insane": {})", Fault::UnknownField, "/difficulty/insane"},
        DifficultyFault{"missing_level", "", Fault::MissingReference, "/difficulty"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DifficultyLevel, IsClampedIntoTheThreeLevels) {
    struct Case {
        int asked;
        int played;
    };
    // Both ends are tried just outside the range and far from it: -3 plays 0, 3 and 99 play 2.
    for (const Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{99, 2}})
        EXPECT_EQ(clampDifficulty(c.asked), c.played) << c.asked;
}

}  // namespace
}  // namespace sl::test
