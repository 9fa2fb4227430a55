/*
 * Finds the ad SDK's account key for the current user: readAdSdkKey gathers the environment
 * variable and the text of the key file, and adSdkKeyFrom chooses between them without touching
 * either source itself.
 */
#include "platform/ads/AdSdkKey.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/os/UserFolders.hpp"

namespace sl {
namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::filesystem::path adSdkKeyFile() {
    const std::filesystem::path config =
        absolutePathFromEnvironment("XDG_CONFIG_HOME").value_or(homeDirectory() / ".config");
    return config / "strikeline" / "ad_sdk_key";
}

std::string adSdkKeyFrom(const char* environmentValue, const std::optional<std::string>& fileText) {
    if (environmentValue && *environmentValue) return trimmed(environmentValue);
    if (!fileText) return {};
    std::istringstream lines(*fileText);
    std::string first;
    // An empty text leaves the line empty, and trimming drops the \r of a line that ended in \r\n.
    std::getline(lines, first);
    return trimmed(first);
}

std::string readAdSdkKey() {
    std::optional<std::string> fileText;
    std::ifstream in(adSdkKeyFile());
    // A file that can't be opened leaves fileText empty, which counts as no key rather than as an
    // error.
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        fileText = text.str();
    }
    return adSdkKeyFrom(std::getenv(kAdSdkKeyVariable), fileText);
}

}  // namespace sl
