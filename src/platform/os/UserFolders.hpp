#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace sl {

/// The value of environment variable `name` when it is an absolute path; the XDG rules ignore
/// relative ones, so they read as unset.
std::optional<std::filesystem::path> absolutePathFromEnvironment(const char* name);

/// The user's home: $HOME, else the account database's entry; empty when neither knows it.
std::filesystem::path homeDirectory();

/// The folder that line `key` ("XDG_PICTURES_DIR") of an XDG user-dirs file sets: "$HOME/..." is
/// taken under `home`, an absolute path as it is; nothing for a missing key or any other form.
std::optional<std::filesystem::path> userDirFromFile(std::string_view fileText, std::string_view key,
                                                     const std::filesystem::path& home);

/// The pictures folder chosen as `xdg-user-dir PICTURES` does, from the user-dirs file's text (if
/// there is one), then the environment's XDG_PICTURES_DIR (an absolute path, or null), and last
/// `home`/Pictures.
std::filesystem::path picturesFolderFrom(const std::optional<std::string>& userDirsFile, const char* environmentValue,
                                         const std::filesystem::path& home);

/// The user's pictures folder: `picturesFolderFrom` over $XDG_CONFIG_HOME/user-dirs.dirs (or
/// ~/.config/user-dirs.dirs), the environment and the home folder. The folder may not exist yet.
std::filesystem::path picturesFolder();

/// The user's cache folder: $XDG_CACHE_HOME when it is an absolute path, else ~/.cache. Files there
/// may vanish at any time and are remade. The folder may not exist yet.
std::filesystem::path cacheFolder();

/// The user's state folder (logs and histories that outlive a run but are no settings):
/// $XDG_STATE_HOME when it is an absolute path, else ~/.local/state. The folder may not exist yet.
std::filesystem::path stateFolder();

}  // namespace sl
