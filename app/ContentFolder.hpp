#pragma once

#include <filesystem>
#include <optional>

namespace sl {

/// Where the content folder may be when the command line does not say.
struct ContentPlaces {
    /// The installed content relative to the folder of the program ("../share/strikeline/content"),
    /// so that an installed tree still works after it is moved.
    std::filesystem::path besideProgram;
    /// The source tree the program was built from, for runs from the build folder.
    std::filesystem::path buildTree;
};

/// The first of the places that is a folder, the installed one first; nothing when neither is.
std::optional<std::filesystem::path> findContentFolder(const std::filesystem::path& program,
                                                       const ContentPlaces& places);

/// The running program's own file (from /proc/self/exe); empty when the system does not say.
std::filesystem::path runningProgram();

}  // namespace sl
