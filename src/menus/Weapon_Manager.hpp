#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiScrollbar.hpp"
#include "platform/ui/UiSlider.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

class SkinsHandler;

/// The weapon shop of the menu: shows one weapon at a time (preview model, name, adjective, three
/// stat bars with numbers, price), steps through the weapons or picks one from the list, buys the
/// shown weapon with cash or for a rewarded video, and equips an owned one. Ownership and the
/// equipped weapon live in the profile; every list is indexed by weapon index.
class Weapon_Manager final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Weapon_Manager";
    static void describe(ClassBuilder<Weapon_Manager>& c);

    /// The shop of the current scene, set when it is created; null once that scene is gone.
    static Weapon_Manager* Instance() { return sceneInstance(instance_, InstanceLookup::SetWhenCreated); }

    /// Shows `currentWeapon`: its controls by ownership, bars, texts, lock marker and model.
    void UpdateStatus();
    /// Shows the lock marker of every weapon button exactly when that weapon is not owned.
    void CheckAllStatus();
    /// The next weapon, wrapping from the last to 0.
    void NextWeapon();
    /// The previous weapon, wrapping from 0 to the last.
    void PreviousWeapon();
    /// Shows weapon `index` and refreshes the skin row for it, owned or not.
    void CustomSelect(int index);
    /// Hides every selection border, whatever `i` is.
    void SelectedWeaponsBorder(int i);
    void CloseAllWeapons();
    /// Buys the shown weapon when the cash covers its price; else opens the not-enough-cash panel.
    void BuyWeapon();
    /// Closes the not-enough-cash panel and brings the shop back.
    void Not_EnoughcashPanel();
    /// When online, marks a free-weapon request and asks for a rewarded video.
    void BuyForAds();
    /// Makes the shown weapon owned without payment (after the rewarded video).
    void GetForFreeWeapon();
    /// Equips the shown weapon, puts its owned skin back and closes the shop.
    void _Equiped();
    void OpenParent();
    void CloseParent();
    /// Follows the weapon list's scrolling: the hand hint goes once the list is scrolled down.
    void ScrollRectValue();

    /// How many weapons the shop holds.
    int weaponCount() const { return static_cast<int>(weapons.size()); }
    /// The damage stat of weapon `w`, 0 outside the list.
    int damageOf(int w) const;
    /// Shows `bar` on the damage bar and `number` as the damage number.
    void showDamage(int bar, int number);

    int currentWeapon = 0;
    bool getFreeWeapon = false;

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    bool owned(int w) const;
    void showOnly(int w);
    /// Shows `value` on stat number `text` (0 damage, 1 grip, 2 range).
    void showStat(int text, int value);

    static BehaviourRef<Weapon_Manager> instance_;

    ObjectRef weaponparent;
    std::vector<ObjectRef> weapons;
    std::vector<ObjectRef> weaponsBtn;
    ObjectRef equiped;
    ObjectRef buy;
    ObjectRef getForFree;
    BehaviourRef<UiSlider> damage;
    BehaviourRef<UiSlider> grip;
    BehaviourRef<UiSlider> range;
    std::vector<int> damageStat;
    std::vector<int> gripStat;
    std::vector<int> rangeStat;
    std::vector<BehaviourRef<UiText>> specsValue;
    BehaviourRef<UiText> weaponsNameText;
    BehaviourRef<UiText> weaponAdjective;
    std::vector<std::string> weaponsName;
    std::vector<std::string> weaponsAdjective;
    std::vector<int> weaponPrices;
    BehaviourRef<UiText> weaponPrice;
    ObjectRef weaponPriceParent;
    ObjectRef notEnoughCash;
    ObjectRef weaponPanel;
    ObjectRef parentObject;
    Vec3 originalScale{1.0f};
    std::vector<ObjectRef> selectedBorder;
    BehaviourRef<UiScrollbar> scrollbarVirtical;
    ObjectRef indicatorHand;
    BehaviourRef<SkinsHandler> skinsHandler;
    ObjectRef LowMoneyPane;
    bool _indicatorCheck = false;
    /// Whether the shop was shown at the end of the last frame: its hiding is seen by any route.
    bool shownLastFrame_ = false;
};

}  // namespace sl
