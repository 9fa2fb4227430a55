/*
 * Tests candidate folders on disk in order of preference and finds the program path that the first
 * candidate is built from.
 */
#include "ContentFolder.hpp"

#include <system_error>

namespace sl {

std::optional<std::filesystem::path> findContentFolder(const std::filesystem::path& program,
                                                       const ContentPlaces& places) {
    std::error_code error;
    if (!program.empty()) {
        // With /opt/g/bin/game and ../share/c this gives /opt/g/share/c.
        const std::filesystem::path installed = (program.parent_path() / places.besideProgram).lexically_normal();
        // The error_code overload answers false instead of throwing, so a bad path just moves on.
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    if (!places.buildTree.empty() && std::filesystem::is_directory(places.buildTree, error)) return places.buildTree;
    return std::nullopt;
}

std::filesystem::path runningProgram() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
}

}  // namespace sl
