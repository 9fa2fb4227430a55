#pragma once

#include <string_view>

namespace sl::mindpose {

// The parameters the agents' minds set on their bodies' animators, named once.

/// Float: how fast the body moves over the ground, m/s.
inline constexpr std::string_view kSpeed = "speed";
inline constexpr std::string_view kCrouch = "crouch";
inline constexpr std::string_view kAim = "aim";
inline constexpr std::string_view kFire = "fire";
inline constexpr std::string_view kReload = "reload";
inline constexpr std::string_view kThrow = "throw";
/// True for a moment after the body is hurt.
inline constexpr std::string_view kHit = "hit";
inline constexpr std::string_view kDead = "dead";
/// A zombie's strike.
inline constexpr std::string_view kAttack = "attack";

}  // namespace sl::mindpose
