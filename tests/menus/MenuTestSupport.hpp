#pragma once

namespace sl::test {

/// Places in the menu scene's `MenuManager.Reference` list of the panels the tests open directly.
constexpr int kSettingsPanel = 4;
constexpr int kControlsPanel = 8;

}  // namespace sl::test
