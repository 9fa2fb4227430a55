#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sl {

/// The environment variable that carries the ad SDK's account key.
inline constexpr const char* kAdSdkKeyVariable = "STRIKELINE_AD_SDK_KEY";

/// The file that may hold the key instead: strikeline/ad_sdk_key under the user's config folder
/// ($XDG_CONFIG_HOME when absolute, else ~/.config).
std::filesystem::path adSdkKeyFile();

/// The key from `environmentValue` when set and not empty, else the first line of the text of
/// `file` (trimmed), else empty. Neither the key nor the file's text is ever logged.
std::string adSdkKeyFrom(const char* environmentValue, const std::optional<std::string>& fileText);

/// The key of this user: the environment, then `adSdkKeyFile`; empty when neither has one.
std::string readAdSdkKey();

}  // namespace sl
