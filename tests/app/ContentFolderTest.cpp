// The program finds its content with no --content: installed beside it, else in its source tree.

#include "ContentFolder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace sl {
namespace {

namespace fs = std::filesystem;

struct PlacesCase {
    // Becomes part of both the test's name and its folder's name, so it keeps to letters, digits
    // and underscores and differs from case to case.
    const char* label;
    bool installed;
    bool sourceTree;
    const char* expected;  ///< relative to the test's folder; null: none found
};

class ContentPlacesCase : public ::testing::TestWithParam<PlacesCase> {
protected:
    void SetUp() override {
        // The label and the process id keep cases and parallel test runs out of each other's
        // folders.
        root_ = fs::temp_directory_path() /
                ("strikeline-places-" + std::string(GetParam().label) + "-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "usr/bin");
        // An empty file is enough, as only its path is handed to the search.
        std::ofstream(root_ / "usr/bin/strikeline") << "";
        if (GetParam().installed) fs::create_directories(root_ / "usr/share/strikeline/content");
        if (GetParam().sourceTree) fs::create_directories(root_ / "src/content");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_P(ContentPlacesCase, TakeTheInstalledFolderFirst) {
    const PlacesCase& c = GetParam();
    // The relative candidate counts from the program's own folder, usr/bin, so it leads to
    // usr/share; the second is absolute and is taken as it stands.
    const auto found =
        findContentFolder(root_ / "usr/bin/strikeline", {"../share/strikeline/content", root_ / "src/content"});
    if (!c.expected) {
        EXPECT_FALSE(found) << *found;
        return;
    }
    ASSERT_TRUE(found);
    // Compared in normal form: the answer has to read usr/share, not usr/bin/../share.
    EXPECT_EQ(*found, (root_ / c.expected).lexically_normal());
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentPlacesCase,
                         ::testing::Values(PlacesCase{"installed_only", true, false, "usr/share/strikeline/content"},
                                           PlacesCase{"both", true, true, "usr/share/strikeline/content"},
                                           PlacesCase{"build_tree_only", false, true, "src/content"},
                                           PlacesCase{"neither", false, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ContentFolder, TheRunningProgramIsKnown) {
    // The program in question is the test binary itself, which is on disk while it runs.
    const fs::path program = runningProgram();
    EXPECT_TRUE(program.is_absolute()) << program;
    EXPECT_TRUE(fs::exists(program)) << program;
}

}  // namespace
}  // namespace sl
