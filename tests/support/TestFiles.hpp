#pragma once

#include <algorithm>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace sl::test {

/// Writes `text` to a file of the running test's own (ctest runs the cases side by side) and
/// returns its path; `suffix` tells the files of one test apart.
inline std::string writeTestFile(const std::string& text, const std::string& suffix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string path = ::testing::TempDir() + "/" + name + "-" + suffix;
    std::ofstream(path) << text;
    return path;
}

}  // namespace sl::test
