// Every content, scene and scenario file is read through one reader: it reads only regular files,
// refuses nesting deep enough to exhaust a recursive walk, and names the file and the JSON path.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/data/ContentError.hpp"
#include "platform/data/JsonFile.hpp"

namespace sl {
namespace {

// `depth` arrays, each holding the next.
std::string nestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

struct DepthCase {
    const char* label;
    std::string text;
    const char* pathStart;  // nullptr: accepted
};

class JsonDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepth, IsBoundedAtTheValueThatGoesTooDeep) {
    const DepthCase& c = GetParam();
    if (!c.pathStart) {
        EXPECT_NO_THROW(parseJson(c.text, "deep.json"));
        return;
    }
    try {
        parseJson(c.text, "deep.json");
        FAIL() << "the deep value was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), Fault::BadJson) << e.what();
        EXPECT_EQ(e.file(), "deep.json");
        // The path names the first value below the deepest allowed level: one segment a level.
        EXPECT_EQ(e.jsonPath().rfind(c.pathStart, 0), 0U) << e.jsonPath();
        EXPECT_EQ(static_cast<std::size_t>(std::count(e.jsonPath().begin(), e.jsonPath().end(), '/')), kMaxJsonDepth)
            << e.jsonPath();
        EXPECT_NE(std::string(e.what()).find("nests deeper than 64 levels"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(EachShape, JsonDepth,
                         ::testing::Values(DepthCase{"at_the_limit", nestedArrays(kMaxJsonDepth), nullptr},
                                           DepthCase{"one_past_the_limit", nestedArrays(kMaxJsonDepth + 1), "/0/0/0"},
                                           DepthCase{"far_past_the_limit", nestedArrays(100000), "/0/0/0"},
                                           // Earlier siblings count in the index; keys are escaped as JSON pointers.
                                           DepthCase{"under_keys_and_later_items",
                                                     R"({"a/b": [1, {"c~d": )" + nestedArrays(100000) + "}]}",
                                                     "/a~1b/1/c~0d/0/0"},
                                           DepthCase{"objects_in_objects",
                                                     [] {
                                                         std::string text;
                                                         for (int i = 0; i < 100000; ++i)
                                                             text += R"({"k": )";
                                                         return text + "1" + std::string(100000, '}');
                                                     }(),
                                                     "/k/k/k"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(JsonExcerpt, CutsALongValueShortAndBetweenCharacters) {
    const std::string shown = jsonExcerpt(Json(std::string(100000, 'x')));
    EXPECT_LT(shown.size(), 100U);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    // Two-byte characters throughout: a cut inside one would leave a stray byte, which dump refuses.
    std::string umlauts;
    for (int i = 0; i < 100; ++i)
        umlauts += "\xC3\xA4";
    const std::string cut = jsonExcerpt(Json(umlauts));
    EXPECT_NO_THROW((void)Json(cut.substr(0, cut.size() - 3)).dump());
    // A stored string that is not UTF-8 is shown, not thrown on.
    EXPECT_NO_THROW(jsonExcerpt(Json(std::string("\xFF\xFE"))));
}

class ReadOnlyRegular : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("strikeline-regular-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(ReadOnlyRegular, RefusesPipesFoldersAndDevicesInsteadOfWaiting) {
    const std::filesystem::path pipe = folder_ / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directories(folder_ / "folder.json");
    // A FIFO with no writer blocks its reader at open; an endless device never reaches its end.
    for (const std::filesystem::path& path : {pipe, folder_ / "folder.json", std::filesystem::path("/dev/zero")}) {
        try {
            readJsonFile(path, "given.json");
            ADD_FAILURE() << path << " was read";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.fault(), Fault::Unreadable) << e.what();
            EXPECT_NE(std::string(e.what()).find("given.json at /: unreadable file: not a regular file"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(ReadOnlyRegular, ReadsARegularFileAndALinkToOne) {
    std::ofstream(folder_ / "real.json") << R"({"a": 1})";
    std::filesystem::create_symlink(folder_ / "real.json", folder_ / "link.json");
    EXPECT_EQ(readJsonFile(folder_ / "link.json", "link.json").at("a"), 1);
    try {
        readJsonFile(folder_ / "missing.json", "missing.json");
        FAIL() << "a missing file was read";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.json at /: unreadable file: cannot open the file"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace sl
