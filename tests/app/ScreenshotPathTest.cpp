// A screenshot gets a name of its own in the pictures folder: never one that is already taken.

#include "ScreenshotKey.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace sl {
namespace {

namespace fs = std::filesystem;

class ScreenshotPath : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run side by side out of each
    // other's files.
    ScreenshotPath() : folder_(fs::temp_directory_path() / ("strikeline-shots-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
        // std::tm counts years from 1900 and months from 0, so month 2 is March and the name
        // starts with 20260307.
        when_.tm_year = 2026 - 1900;
        when_.tm_mon = 2;
        when_.tm_mday = 7;
        when_.tm_hour = 9;
        when_.tm_min = 5;
        when_.tm_sec = 3;
    }
    ~ScreenshotPath() override { fs::remove_all(folder_); }

    fs::path folder_;
    std::tm when_{};
};

TEST_F(ScreenshotPath, IsNamedAfterTheLocalTimeAndCountsOnWhileTaken) {
    EXPECT_EQ(freeScreenshotPath(folder_, when_), folder_ / "strikeline-20260307-090503.png");
    // A name counts as taken once a file of that name exists, so the next call moves on to -2;
    // there is no -1.
    std::ofstream(folder_ / "strikeline-20260307-090503.png") << "x";
    EXPECT_EQ(freeScreenshotPath(folder_, when_), folder_ / "strikeline-20260307-090503-2.png");
    std::ofstream(folder_ / "strikeline-20260307-090503-2.png") << "x";
    EXPECT_EQ(freeScreenshotPath(folder_, when_), folder_ / "strikeline-20260307-090503-3.png");
}

}  // namespace
}  // namespace sl
