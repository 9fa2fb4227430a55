#pragma once

#include "platform/prefs/PrefStore.hpp"

#include <filesystem>
#include <memory>

namespace sl {

/// The player's profile at `path`, never failing: a file that is unreadable as a profile is moved aside (one
/// warning naming both paths) for a fresh profile; one that may be sound but cannot be used now (I/O, a full
/// disk, a lock, permissions) stays untouched, and the store then lives in memory (one error saying why).
std::unique_ptr<PrefStore> openProfile(const std::filesystem::path& path);

}  // namespace sl
