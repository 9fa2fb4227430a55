#pragma once

namespace sl {

// The build list: the order of content/scenes/build.json.
inline constexpr int kStartScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kGameplayScene = 2;

}  // namespace sl
