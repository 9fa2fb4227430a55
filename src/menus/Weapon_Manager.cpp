/*
 * Runs the weapon shop around one index, `currentWeapon`, which selects an entry in several
 * parallel lists of models, buttons, stats, names and prices. `awake` starts it at the equipped
 * weapon; browsing moves it, and `UpdateStatus` redraws the panel from it and the profile. A
 * weapon is owned once its unlock key exists, written by `BuyWeapon` for cash or by
 * `GetForFreeWeapon`. Browsing never changes the equipped weapon: `_Equiped` stores it. Skins are
 * left to `SkinsHandler`, which reads `currentWeapon` and sends its damage figures back through
 * `showDamage`.
 */
#include "menus/Weapon_Manager.hpp"

#include "flow/ProfileKeys.hpp"
#include "menus/MenuManager.hpp"
#include "menus/SkinsHandler.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/Reachability.hpp"
#include "services/AdsCall.hpp"
#include "services/Analyticsmanager.hpp"

namespace sl {
namespace {

// The twin guns come only with the arsenal: neither cash nor a video buys them.
constexpr int kNotForSale = 4;
// `specsValue` holds the damage, grip and range texts at 0, 1 and 2, the positions `UpdateStatus`
// writes to.
constexpr std::size_t kStatTexts = 3;

// Returns null outside the list, so a list shorter than `weapons` costs only the missing detail.
// The range is checked before the cast, as a negative index would become a huge position.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

void setText(const BehaviourRef<UiText>& text, const std::string& value) {
    if (UiText* t = text.get()) t->setText(value);
}

void setBar(const BehaviourRef<UiSlider>& bar, int value) {
    if (UiSlider* s = bar.get()) s->setValue(static_cast<float>(value));
}

/// The lock marker of a weapon button is its first child.
void showLockMarker(const ObjectRef& button, bool shown) {
    GameObject* b = button.get();
    if (b && !b->children().empty()) b->children().front()->setActive(shown);
}

}  // namespace

BehaviourRef<Weapon_Manager> Weapon_Manager::instance_;

void Weapon_Manager::describe(ClassBuilder<Weapon_Manager>& c) {
    c.field("weaponparent", &Weapon_Manager::weaponparent);
    c.field("weapons", &Weapon_Manager::weapons, {.minCount = 1});
    c.field("weaponsBtn", &Weapon_Manager::weaponsBtn);
    c.field("equiped", &Weapon_Manager::equiped);
    c.field("buy", &Weapon_Manager::buy);
    c.field("getForFree", &Weapon_Manager::getForFree);
    c.field("damage", &Weapon_Manager::damage);
    c.field("grip", &Weapon_Manager::grip);
    c.field("range", &Weapon_Manager::range);
    c.field("damageStat", &Weapon_Manager::damageStat);
    c.field("gripStat", &Weapon_Manager::gripStat);
    c.field("rangeStat", &Weapon_Manager::rangeStat);
    c.field("specsValue", &Weapon_Manager::specsValue, {.minCount = kStatTexts});
    c.field("weaponsNameText", &Weapon_Manager::weaponsNameText);
    c.field("weaponAdjective", &Weapon_Manager::weaponAdjective);
    c.field("weaponsName", &Weapon_Manager::weaponsName);
    c.field("weaponsAdjective", &Weapon_Manager::weaponsAdjective);
    c.field("weaponPrices", &Weapon_Manager::weaponPrices);
    c.field("weaponPrice", &Weapon_Manager::weaponPrice);
    c.field("weaponPriceParent", &Weapon_Manager::weaponPriceParent);
    c.field("notEnoughCash", &Weapon_Manager::notEnoughCash);
    c.field("weaponPanel", &Weapon_Manager::weaponPanel);
    c.field("parentObject", &Weapon_Manager::parentObject);
    c.runtime("currentWeapon", &Weapon_Manager::currentWeapon);
    c.runtime("originalScale", &Weapon_Manager::originalScale);
    c.field("selectedBorder", &Weapon_Manager::selectedBorder);
    c.field("scrollbarVirtical", &Weapon_Manager::scrollbarVirtical);
    c.field("indicatorHand", &Weapon_Manager::indicatorHand);
    c.field("skinsHandler", &Weapon_Manager::skinsHandler);
    c.field("LowMoneyPane", &Weapon_Manager::LowMoneyPane);
    c.runtime("getFreeWeapon", &Weapon_Manager::getFreeWeapon);
    c.runtime("_indicatorCheck", &Weapon_Manager::_indicatorCheck);

    c.op("UpdateStatus", &Weapon_Manager::UpdateStatus);
    c.op("CheckAllStatus", &Weapon_Manager::CheckAllStatus);
    c.op("NextWeapon", &Weapon_Manager::NextWeapon);
    c.op("PreviousWeapon", &Weapon_Manager::PreviousWeapon);
    c.op("CustomSelect", &Weapon_Manager::CustomSelect);
    c.op("SelectedWeaponsBorder", &Weapon_Manager::SelectedWeaponsBorder);
    c.op("CloseAllWeapons", &Weapon_Manager::CloseAllWeapons);
    c.op("BuyWeapon", &Weapon_Manager::BuyWeapon);
    c.op("Not_EnoughcashPanel", &Weapon_Manager::Not_EnoughcashPanel);
    c.op("BuyForAds", &Weapon_Manager::BuyForAds);
    c.op("GetForFreeWeapon", &Weapon_Manager::GetForFreeWeapon);
    c.op("_Equiped", &Weapon_Manager::_Equiped);
    c.op("OpenParent", &Weapon_Manager::OpenParent);
    c.op("CloseParent", &Weapon_Manager::CloseParent);
    c.op("ScrollRectValue", &Weapon_Manager::ScrollRectValue);
}

void Weapon_Manager::awake() {
    instance_ = this;
    const std::size_t count = weapons.size();
    // A mismatch is logged and the shop still runs, because lookups go through `entry`. With 12
    // weapons and 11 prices, weapon 11 has no price and `BuyWeapon` returns without selling it.
    for (const std::size_t size : {weaponsBtn.size(), damageStat.size(), gripStat.size(), rangeStat.size(),
                                   weaponsName.size(), weaponsAdjective.size(), weaponPrices.size()})
        if (size != count)
            Log::error("Weapon_Manager: a weapon list holds " + std::to_string(size) + " entries for " +
                       std::to_string(count) + " weapons");

    // The first weapon is free. Its key must exist before `UpdateStatus` below asks whether the
    // weapon is owned.
    prefs().setString(profile::weaponIsUnlock(0), std::string(profile::kUnlocked));
    currentWeapon = profile::get(prefs(), profile::Weapon);
    // The stored index may not fit this shop's list. Weapon 0 is the fallback because it was just
    // made owned; the profile keeps its old value until `_Equiped` writes a new one.
    if (currentWeapon < 0 || currentWeapon >= weaponCount()) {
        Log::error("Weapon_Manager: the equipped weapon " + std::to_string(currentWeapon) + " is not in the shop");
        currentWeapon = 0;
    }
    setActiveIfPresent(notEnoughCash, false);
    _indicatorCheck = true;
    UpdateStatus();
}

void Weapon_Manager::start() {
    CheckAllStatus();
}

void Weapon_Manager::lateUpdate() {
    // A skin previewed but not owned must not leave with the shop, whichever control hid it.
    const GameObject* shop = parentObject.get();
    const bool shown = shop && shop->activeInHierarchy();
    // Acts once, on the frame the shop goes from shown to hidden. `activeInHierarchy` also catches
    // a parent panel being closed, which `CloseParent` would never see.
    if (shownLastFrame_ && !shown)
        if (SkinsHandler* skins = skinsHandler.get()) skins->WearChosenSkins();
    shownLastFrame_ = shown;
}

// Only the key's presence counts, so writing the key is all it takes to unlock a weapon.
bool Weapon_Manager::owned(int w) const {
    return prefs().hasKey(profile::weaponIsUnlock(w));
}

int Weapon_Manager::damageOf(int w) const {
    const int* stat = entry(damageStat, w);
    return stat ? *stat : 0;
}

// Bar and number are separate because a skin can raise them by different amounts. The raised
// figures last until `UpdateStatus` writes the plain stats again.
void Weapon_Manager::showDamage(int bar, int number) {
    setBar(damage, bar);
    showStat(0, number);
}

void Weapon_Manager::showStat(int text, int value) {
    if (const BehaviourRef<UiText>* shown = entry(specsValue, text)) setText(*shown, std::to_string(value));
}

// Derives everything from `currentWeapon` and the profile, so it can be called again after either
// changes. Whoever writes an unlock key must do so first, or the panel still offers the weapon for
// sale.
void Weapon_Manager::UpdateStatus() {
    const int w = currentWeapon;
    const ObjectRef* button = entry(weaponsBtn, w);
    if (owned(w)) {
        setActiveIfPresent(equiped, true);
        setActiveIfPresent(buy, false);
        setActiveIfPresent(getForFree, false);
        setActiveIfPresent(weaponPriceParent, false);
        if (SkinsHandler* skins = skinsHandler.get()) skins->CheckSkins(w);
        if (button) showLockMarker(*button, false);
    } else {
        // For weapon 4 while it is not owned, the price, buy, free and equip controls are all
        // hidden, leaving only its looks and stats.
        const bool offered = w != kNotForSale;
        setActiveIfPresent(weaponPriceParent, offered);
        setActiveIfPresent(buy, offered);
        setActiveIfPresent(getForFree, offered);
        setActiveIfPresent(equiped, false);
        if (const int* price = entry(weaponPrices, w)) setText(weaponPrice, std::to_string(*price));
        if (button) showLockMarker(*button, true);
    }
    const int* damageValue = entry(damageStat, w);
    const int* gripValue = entry(gripStat, w);
    const int* rangeValue = entry(rangeStat, w);
    if (damageValue) setBar(damage, *damageValue);
    if (gripValue) setBar(grip, *gripValue);
    if (rangeValue) setBar(range, *rangeValue);
    if (const std::string* name = entry(weaponsName, w)) setText(weaponsNameText, *name);
    if (const std::string* adjective = entry(weaponsAdjective, w)) setText(weaponAdjective, *adjective);
    if (damageValue) showStat(0, *damageValue);
    if (gripValue) showStat(1, *gripValue);
    if (rangeValue) showStat(2, *rangeValue);
    // All models are hidden before the current one is shown; in the reverse order the current one
    // would vanish too.
    CloseAllWeapons();
    SelectedWeaponsBorder(w);
    if (const ObjectRef* model = entry(weapons, w)) setActiveIfPresent(*model, true);
}

// `UpdateStatus` sets the lock marker of the current weapon only, so this pass gives the other
// buttons their first state.
void Weapon_Manager::CheckAllStatus() {
    for (int i = 0; i < static_cast<int>(weaponsBtn.size()); ++i)
        showLockMarker(weaponsBtn[static_cast<std::size_t>(i)], !owned(i));
}

void Weapon_Manager::showOnly(int w) {
    CloseAllWeapons();
    if (const ObjectRef* model = entry(weapons, w)) setActiveIfPresent(*model, true);
    UpdateStatus();
}

// Wraps past the end: with 12 weapons, 11 becomes 12 and then 0. The equality test is enough
// because the index is in range before the step.
void Weapon_Manager::NextWeapon() {
    currentWeapon += 1;
    if (currentWeapon == weaponCount()) currentWeapon = 0;
    showOnly(currentWeapon);
}

void Weapon_Manager::PreviousWeapon() {
    currentWeapon -= 1;
    // Stepping back from 0 gives -1, which becomes the last weapon.
    if (currentWeapon < 0) currentWeapon = weaponCount() - 1;
    showOnly(currentWeapon);
}

void Weapon_Manager::CustomSelect(int index) {
    // Refused before `currentWeapon` changes, so the shop stays on the weapon it was showing.
    if (index < 0 || index >= weaponCount()) {
        Log::error("Weapon_Manager.CustomSelect: no weapon " + std::to_string(index));
        return;
    }
    currentWeapon = index;
    UpdateStatus();
    if (SkinsHandler* skins = skinsHandler.get()) {
        // `UpdateStatus` lists skins only for an owned weapon; this call lists them for a locked
        // one too. The lock markers follow because the slots still show the previous weapon's
        // state.
        skins->CheckSkins(currentWeapon);
        skins->SkinStatus();
    }
}

void Weapon_Manager::SelectedWeaponsBorder(int /*i*/) {
    for (const ObjectRef& border : selectedBorder)
        setActiveIfPresent(border, false);
}

void Weapon_Manager::CloseAllWeapons() {
    for (const ObjectRef& model : weapons)
        setActiveIfPresent(model, false);
}

void Weapon_Manager::BuyWeapon() {
    const int w = currentWeapon;
    const int* price = entry(weaponPrices, w);
    if (!price) return;
    // Exact cash is enough: 500 against a price of 500 buys and leaves 0. With 499 nothing is
    // taken, and the shop closes behind the not-enough-cash notice.
    if (profile::get(prefs(), profile::Cash) < *price) {
        setActiveIfPresent(notEnoughCash, true);
        CloseParent();
        return;
    }
    profile::add(prefs(), profile::Cash, -*price);
    // Must come before `UpdateStatus`, which reads this key to swap the buy controls for the equip
    // one.
    prefs().setString(profile::weaponIsUnlock(w), std::string(profile::kUnlocked));
    UpdateStatus();
    // The balance falls where the player sees it.
    if (MenuManager* menu = MenuManager::Instance()) menu->showCash();
    if (Analyticsmanager* analytics = Analyticsmanager::instance.get()) analytics->GunsTrackingMenu(w);
}

// The way back from the notice `BuyWeapon` raised: it reopens the shop, still on the same weapon
// since `currentWeapon` was not touched.
void Weapon_Manager::Not_EnoughcashPanel() {
    setActiveIfPresent(notEnoughCash, false);
    setActiveIfPresent(weaponPanel, true);
    setActiveIfPresent(parentObject, true);
}

void Weapon_Manager::BuyForAds() {
    // Without a connection no video is requested, and `getFreeWeapon` is left as it was.
    if (!Reachability::online()) return;
    getFreeWeapon = true;
    if (AdsCall* ads = AdsCall::Instance()) ads->ShowAdmob_VideoRewarded();
}

// Unlocks whichever weapon is current when this is called, and takes no cash.
void Weapon_Manager::GetForFreeWeapon() {
    prefs().setString(profile::weaponIsUnlock(currentWeapon), std::string(profile::kUnlocked));
    UpdateStatus();
}

// Stores the index that `awake` reads the next time the menu is created. Closing the shop then
// lets `lateUpdate` restore the chosen skins.
void Weapon_Manager::_Equiped() {
    profile::set(prefs(), profile::Weapon, currentWeapon);
    if (SkinsHandler* skins = skinsHandler.get()) skins->RevertSkin();
    CloseParent();
}

void Weapon_Manager::OpenParent() {
    setActiveIfPresent(parentObject, true);
}

void Weapon_Manager::CloseParent() {
    setActiveIfPresent(parentObject, false);
    // Arms the scroll hint again, so it can appear on the next visit.
    _indicatorCheck = true;
}

void Weapon_Manager::ScrollRectValue() {
    if (!_indicatorCheck) return;
    const UiScrollbar* bar = scrollbarVirtical.get();
    // The hint stays until the list is first scrolled well down.
    constexpr float kScrolledDown = 0.7f;
    // A value of 0.8 keeps the hint; 0.65 hides it and disarms the check, so scrolling back to 0.9
    // doesn't bring it back until `CloseParent` arms it again. Without a scrollbar the hint stays
    // shown.
    if (bar && bar->value() < kScrolledDown) {
        setActiveIfPresent(indicatorHand, false);
        _indicatorCheck = false;
    } else {
        setActiveIfPresent(indicatorHand, true);
    }
}

}  // namespace sl
