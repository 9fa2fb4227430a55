#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/ai/nav/NavMeshBuild.hpp"

namespace sl {

/// The layout of a cached navmesh; a change to the file or to the build gives a new version, so
/// no older file is taken for a newer build.
inline constexpr std::uint32_t kNavCacheVersion = 1;

/// A 64-bit hash of everything the mesh is built from and of `kNavCacheVersion`: equal inputs give
/// equal keys on every run, and any changed corner, link or setting a different one.
std::uint64_t navMeshKey(const NavMeshInput& input);

/// Built navmeshes kept as files in one folder, one per key. A file is read back only when its
/// header (magic, version, key, payload size, payload checksum) matches in full; anything else
/// reads as missing, so a damaged file is rebuilt and overwritten, never trusted.
class NavMeshCache {
public:
    explicit NavMeshCache(std::filesystem::path folder);

    /// The file that holds the mesh of `key`.
    std::filesystem::path fileFor(std::uint64_t key) const;
    /// The mesh bytes stored under `key`; nothing when the file is absent, short, damaged, of
    /// another version or another key.
    std::optional<std::vector<unsigned char>> load(std::uint64_t key) const;
    /// Writes `bytes` under `key` through a temporary file and a rename, so a reader never sees
    /// half a file; false when the folder cannot be made or written.
    bool store(std::uint64_t key, const std::vector<unsigned char>& bytes) const;

private:
    std::filesystem::path folder_;
};

}  // namespace sl
