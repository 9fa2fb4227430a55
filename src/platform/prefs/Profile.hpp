#pragma once

#include "platform/prefs/PrefStore.hpp"

#include <filesystem>
#include <memory>

namespace sl {

/// The player's profile at `path`, never failing: an unreadable file is moved aside (one warning naming
/// both paths) for a fresh profile, and when no file is usable the store lives in memory (one error).
std::unique_ptr<PrefStore> openProfile(const std::filesystem::path& path);

}  // namespace sl
