#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// What every harness shares: a scratch folder in memory for the files the loaders read, and a
// copy of the content folder whose scene list and templates a harness can replace.

namespace sl::fuzz {

/// A folder of this process, on /dev/shm where there is one (no disk writes at millions of
/// runs), else in the temporary folder; emptied and removed when the process ends.
const std::filesystem::path& scratchFolder();

/// Writes `size` bytes at `data` to `path`, replacing it.
void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

/// The bytes as text, for the loaders that parse text.
inline std::string asText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// The game's own content folder.
std::filesystem::path gameContent();

/// A content folder in the scratch folder that reads the game's own files through links, except
/// that its build list names one scene, "fuzz" (scenes/fuzz.json), and its templates folder holds
/// links to the game's templates beside any file a harness writes there.
std::filesystem::path contentWithFuzzScene();

/// Keeps the game's log to errors, so a run is not slowed by warnings about faulty inputs.
void quietLog();

}  // namespace sl::fuzz
