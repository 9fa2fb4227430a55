/*
 * Finds the user's home, pictures, cache and state folders from the environment, falling back to
 * the account database and the customary places under home. `picturesFolder` gathers the file
 * text, variable and home, and passes them to `picturesFolderFrom`, which decides from its
 * arguments alone. Nothing here creates a folder.
 */
#include "platform/os/UserFolders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sl {
namespace {

namespace fs = std::filesystem;

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    // The result is a view into `s` and lasts only as long as that text.
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<std::string> fileText(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<fs::path> absolutePathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || !fs::path(value).is_absolute()) return std::nullopt;
    return fs::path(value);
}

fs::path homeDirectory() {
    if (auto home = absolutePathFromEnvironment("HOME")) return *home;
    // Some launchers and services start the game without HOME; the account database still knows it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The call also returns 0 when the user has no entry, leaving `found` null. `pw_dir` points
    // into `buffer`, so it is copied into the returned path before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_dir;
    return {};
}

std::optional<fs::path> userDirFromFile(std::string_view fileText, std::string_view key, const fs::path& home) {
    std::optional<fs::path> found;
    std::istringstream lines{std::string(fileText)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view text = trimmed(line);
        const auto equals = text.find('=');
        if (text.empty() || text.front() == '#' || equals == std::string_view::npos) continue;
        if (trimmed(text.substr(0, equals)) != key) continue;
        std::string_view value = trimmed(text.substr(equals + 1));
        // The size test keeps a lone quote from being taken as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // The exact match is tested first, so a longer value has a character after the prefix to
        // look at; "$HOMEwork" is refused there. `relative_path` drops the leading slash, because
        // joining `home` with "/Pictures" would discard `home`. A line in any other form leaves an
        // earlier find in place.
        constexpr std::string_view kHome = "$HOME";
        // As in a shell script that sources the file, the last line setting the key wins.
        if (value == kHome)
            found = home;
        else if (value.starts_with(kHome) && value[kHome.size()] == '/')
            found = home / fs::path(value.substr(kHome.size())).relative_path();
        else if (value.starts_with('/'))
            found = fs::path(value);
    }
    return found;
}

fs::path picturesFolderFrom(const std::optional<std::string>& userDirsFile, const char* environmentValue,
                            const fs::path& home) {
    if (userDirsFile)
        if (auto folder = userDirFromFile(*userDirsFile, "XDG_PICTURES_DIR", home)) return *folder;
    if (environmentValue && fs::path(environmentValue).is_absolute()) return fs::path(environmentValue);
    return home / "Pictures";
}

fs::path picturesFolder() {
    const fs::path home = homeDirectory();
    const fs::path config = absolutePathFromEnvironment("XDG_CONFIG_HOME").value_or(home / ".config");
    // Without a readable file the text is absent, and the choice moves on to the environment.
    return picturesFolderFrom(fileText(config / "user-dirs.dirs"), std::getenv("XDG_PICTURES_DIR"), home);
}

fs::path cacheFolder() {
    if (auto folder = absolutePathFromEnvironment("XDG_CACHE_HOME")) return *folder;
    return homeDirectory() / ".cache";
}

fs::path stateFolder() {
    if (auto folder = absolutePathFromEnvironment("XDG_STATE_HOME")) return *folder;
    return homeDirectory() / ".local" / "state";
}

}  // namespace sl
