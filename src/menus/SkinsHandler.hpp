#pragma once

#include <memory>
#include <vector>

#include "menus/WeaponsSkin.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiSlider.hpp"

namespace sl {

/// The skin row of the weapon shop: lists the shown weapon's skins as buttons with pictures,
/// previews a chosen skin on the weapon's materials (every model drawn with them wears it),
/// remembers the owned skins and the one chosen per weapon, and unlocks the previewed skin after a
/// rewarded video. Skin 0 of every weapon is always owned. The shown weapon is the shop's.
class SkinsHandler final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SkinsHandler";
    static void describe(ClassBuilder<SkinsHandler>& c);

    /// Previews skin `index` of the shown weapon and chooses it when owned; skin 2 shows the
    /// damage raised on the shop's display.
    void SelectSkin(int index);
    /// Shows the lock marker of every skin slot from 1 on exactly when that skin is not owned.
    void SkinStatus();
    /// Shows one skin button with its picture per skin of weapon `index`; none for a weapon
    /// without skins.
    void CheckSkins(int index);
    /// Puts the last owned skin chosen back on the shown weapon's materials.
    void RevertSkin();
    /// Marks a skin video request and asks for a rewarded video.
    void ShowRewardedSkin();
    /// Makes the previewed skin owned (after the rewarded video).
    void RewardedSkin();
    /// Puts on every weapon's materials the skin its "SelectedSkin" key names when that skin is
    /// owned, else skin 0, and hides the get-skin control: what a level's weapons must wear.
    void WearChosenSkins();

    bool siSkinsRewarded = false;

protected:
    void start() override;

private:
    bool owned(int weapon, int skin) const;
    bool customizable(int weapon) const;
    /// The skin list of weapon `weapon`, or null outside the list.
    const WeaponsSkin* skinList(int weapon) const;
    /// The skin weapon `weapon` wears outside the shop.
    int chosenSkin(int weapon) const;
    /// Sets skin `skin` of weapon `weapon` on its mobile, then its standard material.
    void wear(int weapon, int skin) const;
    void showLockMarker(int slot, bool shown) const;

    std::vector<std::shared_ptr<const WeaponsSkin>> weaponsSkins;
    std::vector<ObjectRef> weaponsSkinsLock;
    std::vector<ObjectRef> skinsButtons;
    std::vector<int> checkWeaponCustomization;
    ObjectRef buySkin;
    BehaviourRef<UiSlider> damageSlider;
    int _currentSkin = 0;
    int _displaycurrentSkin = 0;
};

}  // namespace sl
