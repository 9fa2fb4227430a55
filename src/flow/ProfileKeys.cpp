#include "flow/ProfileKeys.hpp"

namespace sl::profile {
namespace {

// Numbers inside keys are plain decimal: no separators, no leading zeros.
std::string numbered(std::string_view before, int number, std::string_view after = {}) {
    return std::string(before) + std::to_string(number) + std::string(after);
}

}  // namespace

std::string weaponIsUnlock(int weapon) {
    return numbered("WeaponIsUnlock", weapon);
}
std::string skinIsUnlock(int weapon, int skin) {
    return numbered(numbered("", weapon, "SkinIsUnlock"), skin);
}
std::string selectedSkin(int weapon) {
    return numbered("", weapon, "SelectedSkin");
}
std::string dailyRewardsDayClaimed(int day) {
    return numbered("DailyRewardsDay", day, "Claimed");
}

}  // namespace sl::profile
