// Screenshots go where the desktop keeps the user's pictures, found as xdg-user-dir finds it.

#include "platform/os/UserFolders.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/ScratchFiles.hpp"

namespace sl {
namespace {

// One row for the pictures folder. `userDirsFile` holds the text of the file, not its path, and is
// empty-handed (`nullopt`) when there is no file; a null `environment` means the variable is not
// set.
struct PicturesCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* label;
    std::optional<std::string> userDirsFile;
    const char* environment;
    const char* expected;
};

class PicturesFolder : public ::testing::TestWithParam<PicturesCase> {};

TEST_P(PicturesFolder, ComesFromTheUserDirsFileThenTheEnvironmentThenHome) {
    const PicturesCase& c = GetParam();
    // The file's text, the environment value and the home folder are all passed in, so the rows
    // don't depend on the user running them.
    EXPECT_EQ(picturesFolderFrom(c.userDirsFile, c.environment, "/home/ann"), std::filesystem::path(c.expected));
}

// With the home used by the test, the pictures line here stands for /home/ann/Bilder.
constexpr const char* kDesktopFile =
    "# This file is written by xdg-user-dirs-update\n"
    "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";

// The rows fix the order of the sources: a usable line in the file beats the environment, and that
// beats Pictures in the home. A relative path is passed over in either source, so "Pictures2" and
// "shots" both end at /home/ann/Pictures. The variable's name must match whole:
// XDG_PICTURES_DIRECTORY does not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, PicturesFolder,
    ::testing::Values(
        PicturesCase{"nothing_known", std::nullopt, nullptr, "/home/ann/Pictures"},
        PicturesCase{"file_under_home", kDesktopFile, nullptr, "/home/ann/Bilder"},
        PicturesCase{"file_wins_over_environment", kDesktopFile, "/srv/shots", "/home/ann/Bilder"},
        PicturesCase{"file_absolute_path", "XDG_PICTURES_DIR=\"/data/pictures\"\n", nullptr, "/data/pictures"},
        PicturesCase{"file_home_itself", "XDG_PICTURES_DIR=\"$HOME\"\n", nullptr, "/home/ann"},
        PicturesCase{"file_last_line_wins", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", nullptr,
                     "/home/ann/B"},
        PicturesCase{"file_commented_out", "# XDG_PICTURES_DIR=\"$HOME/Old\"\n", nullptr, "/home/ann/Pictures"},
        PicturesCase{"file_relative_path_ignored", "XDG_PICTURES_DIR=\"Pictures2\"\n", nullptr, "/home/ann/Pictures"},
        PicturesCase{"file_other_variable_ignored", "XDG_PICTURES_DIRECTORY=\"$HOME/X\"\n", nullptr,
                     "/home/ann/Pictures"},
        PicturesCase{"file_without_it_then_environment", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/srv/shots", "/srv/shots"},
        PicturesCase{"relative_environment_ignored", std::nullopt, "shots", "/home/ann/Pictures"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(XdgFolders, AreAnAbsoluteEnvironmentValueElseTheirPlaceInTheHome) {
    // The folder functions take no arguments and find the home through the environment, so it is
    // fixed here for the fallback rows.
    const test::ScopedEnvironmentVariable home("HOME", "/home/ann");
    const struct {
        const char* variable;
        // A pointer to the function under test, so one table covers both the cache and the state
        // folder.
        std::filesystem::path (*folder)();
        const char* value;
        const char* expected;
    } cases[] = {
        {"XDG_CACHE_HOME", cacheFolder, "/var/cache/ann", "/var/cache/ann"},
        {"XDG_CACHE_HOME", cacheFolder, nullptr, "/home/ann/.cache"},
        {"XDG_CACHE_HOME", cacheFolder, "", "/home/ann/.cache"},
        {"XDG_CACHE_HOME", cacheFolder, "relative/cache", "/home/ann/.cache"},
        {"XDG_STATE_HOME", stateFolder, "/var/state/ann", "/var/state/ann"},
        {"XDG_STATE_HOME", stateFolder, nullptr, "/home/ann/.local/state"},
        {"XDG_STATE_HOME", stateFolder, "relative/state", "/home/ann/.local/state"},
    };
    for (const auto& c : cases) {
        // Must be made before the folder is asked for, and lives for one row. A null value stands
        // for a variable that is not set, and a relative value is treated just like it.
        const test::ScopedEnvironmentVariable xdg(c.variable, c.value);
        EXPECT_EQ(c.folder(), std::filesystem::path(c.expected)) << c.variable << "=" << (c.value ? c.value : "unset");
    }
}

}  // namespace
}  // namespace sl
