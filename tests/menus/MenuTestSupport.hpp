#pragma once

#include "flow/ProfileKeys.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl::test {

/// Places in the menu scene's `MenuManager.Reference` list of the panels the tests open directly.
constexpr int kSettingsPanel = 4;
constexpr int kControlsPanel = 8;

/// A returning player's profile: a name, so the name prompt stays shut, and the coin packs' popup
/// of the first menu start seen, so it does not cover the menu.
inline void setReturningPlayer(PrefStore& prefs) {
    profile::set(prefs, profile::PlayerName, "Ace");
    profile::set(prefs, profile::InPopupShow, 1);
}

}  // namespace sl::test
