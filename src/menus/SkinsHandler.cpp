/*
 * Drives the shop's skin row for whichever weapon `Weapon_Manager` currently shows, and textures
 * the weapons' materials. Ownership and the chosen skin live in the profile; `_displaycurrentSkin`
 * is the skin being previewed and `_currentSkin` the last owned one selected. `SelectSkin`
 * previews, `RewardedSkin` turns the preview into an owned and chosen skin, and `WearChosenSkins`
 * rebuilds the materials from the profile alone, which drops an unowned preview. The shop must
 * have set its current weapon before `start` runs, since the first selection is made for that
 * weapon.
 */
#include "menus/SkinsHandler.hpp"

#include <algorithm>

#include "flow/ProfileKeys.hpp"
#include "menus/Weapon_Manager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/UiImage.hpp"
#include "services/AdsCall.hpp"

namespace sl {
namespace {

// The weapons whose skin 0 the first menu frame writes as owned (skin 0 counts as owned anyway).
constexpr int kFirstOwnedSkins[] = {0, 1, 3, 4, 6, 8, 11};
// Skin 2 carries a damage badge on the shop's display: the bar rises by 50 and the number doubles.
constexpr int kBadgeSkin = 2;
constexpr int kBadgeBarBonus = 50;
constexpr int kBadgeNumberFactor = 2;
// A skin slot's lock marker is its third child; a skin button's picture is its first.
constexpr std::size_t kLockMarkerChild = 2;
constexpr std::size_t kPictureChild = 0;

// Gives null for a missing parent as well as for too few children, so callers need a single check.
GameObject* child(const ObjectRef& parent, std::size_t index) {
    GameObject* p = parent.get();
    return p && index < p->children().size() ? p->children()[index] : nullptr;
}

}  // namespace

void SkinsHandler::describe(ClassBuilder<SkinsHandler>& c) {
    c.field("weaponsSkins", &SkinsHandler::weaponsSkins);
    c.field("weaponsSkinsLock", &SkinsHandler::weaponsSkinsLock);
    c.field("skinsButtons", &SkinsHandler::skinsButtons);
    c.field("checkWeaponCustomization", &SkinsHandler::checkWeaponCustomization);
    c.field("buySkin", &SkinsHandler::buySkin);
    c.field("damageSlider", &SkinsHandler::damageSlider);
    c.runtime("_currentSkin", &SkinsHandler::_currentSkin);
    c.runtime("_displaycurrentSkin", &SkinsHandler::_displaycurrentSkin);
    c.runtime("siSkinsRewarded", &SkinsHandler::siSkinsRewarded);

    c.op("SelectSkin", &SkinsHandler::SelectSkin);
    c.op("SkinStatus", &SkinsHandler::SkinStatus);
    c.op("CheckSkins", &SkinsHandler::CheckSkins);
    c.op("RevertSkin", &SkinsHandler::RevertSkin);
    c.op("ShowRewardedSkin", &SkinsHandler::ShowRewardedSkin);
    c.op("RewardedSkin", &SkinsHandler::RewardedSkin);
    c.op("WearChosenSkins", &SkinsHandler::WearChosenSkins);
}

void SkinsHandler::start() {
    for (const int weapon : kFirstOwnedSkins)
        prefs().setString(profile::skinIsUnlock(weapon, 0), std::string(profile::kUnlocked));
    // Each weapon wears its chosen skin from the start, and the shown one is chosen again rather
    // than put back to skin 0.
    WearChosenSkins();
    const Weapon_Manager* shop = Weapon_Manager::Instance();
    SelectSkin(shop ? chosenSkin(shop->currentWeapon) : 0);
    SkinStatus();
}

// The presence of the key decides, not its text. Skin 0 passes without a key, so a weapon has
// something to wear even on an empty profile.
bool SkinsHandler::owned(int weapon, int skin) const {
    return skin == 0 || prefs().hasKey(profile::skinIsUnlock(weapon, skin));
}

// `checkWeaponCustomization` lists the exceptions: a weapon found in it has no skin choice, and
// one absent from it does.
bool SkinsHandler::customizable(int weapon) const {
    return std::find(checkWeaponCustomization.begin(), checkWeaponCustomization.end(), weapon) ==
           checkWeaponCustomization.end();
}

// An entry in range may itself hold null, so callers test the result even for a valid weapon.
const WeaponsSkin* SkinsHandler::skinList(int weapon) const {
    return weapon >= 0 && weapon < static_cast<int>(weaponsSkins.size())
               ? weaponsSkins[static_cast<std::size_t>(weapon)].get()
               : nullptr;
}

// A stored choice is only trusted after a check against the list and the owned skins. With three
// skins listed, a stored 3 is outside 0 to 2 and gives 0; a stored 2 without its unlock key gives
// 0 as well.
int SkinsHandler::chosenSkin(int weapon) const {
    const int skin = prefs().getInt(profile::selectedSkin(weapon), 0);
    const WeaponsSkin* list = skinList(weapon);
    const bool listed = list && skin >= 0 && skin < static_cast<int>(list->skins.size());
    return listed && owned(weapon, skin) ? skin : 0;
}

void SkinsHandler::wear(int weapon, int skin) const {
    const WeaponsSkin* list = skinList(weapon);
    // A weapon without skins (the empty hands) has nothing to wear.
    if (!list || list->skins.empty()) return;
    // A bad index must stop here, before the cast: a negative one would turn into a huge unsigned
    // position.
    if (skin < 0 || skin >= static_cast<int>(list->skins.size())) {
        Log::error("SkinsHandler: weapon " + std::to_string(weapon) + " has no skin " + std::to_string(skin));
        return;
    }
    const auto& texture = list->skins[static_cast<std::size_t>(skin)].skin;
    if (list->mobileMat) list->mobileMat->setMainTexture(texture);
    if (list->standardMat) list->standardMat->setMainTexture(texture);
}

void SkinsHandler::showLockMarker(int slot, bool shown) const {
    if (slot < 0 || slot >= static_cast<int>(weaponsSkinsLock.size())) return;
    if (GameObject* marker = child(weaponsSkinsLock[static_cast<std::size_t>(slot)], kLockMarkerChild))
        marker->setActive(shown);
}

// The texture goes on whether or not the skin is owned, but only an owned skin changes
// `_currentSkin` and the profile. That split is what lets `RevertSkin` and `WearChosenSkins` undo
// a preview.
void SkinsHandler::SelectSkin(int index) {
    Weapon_Manager* shop = Weapon_Manager::Instance();
    if (!shop) return;
    const int w = shop->currentWeapon;
    if (owned(w, index)) {
        _currentSkin = index;
        setActiveIfPresent(buySkin, false);
        prefs().setInt(profile::selectedSkin(w), index);
        showLockMarker(index, false);
    } else {
        setActiveIfPresent(buySkin, true);
        showLockMarker(index, true);
    }
    _displaycurrentSkin = index;
    wear(w, index);
    // The badge is worked out from the base stat on each call, so repeated selections don't add
    // up. A stat of 40 shows bar 90 and number 80 for skin 2, and 40 for both with another skin.
    const int stat = shop->damageOf(w);
    if (index == kBadgeSkin)
        shop->showDamage(stat + kBadgeBarBonus, stat * kBadgeNumberFactor);
    else
        shop->showDamage(stat, stat);
}

// The slots are shared by all weapons, so the markers are right only for the weapon shown when
// this runs; call it again after the weapon or its unlocks change.
void SkinsHandler::SkinStatus() {
    const Weapon_Manager* shop = Weapon_Manager::Instance();
    if (!shop) return;
    for (int s = 1; s < static_cast<int>(weaponsSkinsLock.size()); ++s)
        showLockMarker(s, !prefs().hasKey(profile::skinIsUnlock(shop->currentWeapon, s)));
}

// All buttons are hidden first, since the previous weapon may have had more skins than this one.
void SkinsHandler::CheckSkins(int index) {
    for (const ObjectRef& button : skinsButtons)
        setActiveIfPresent(button, false);
    if (!customizable(index)) {
        setActiveIfPresent(buySkin, false);
        return;
    }
    const WeaponsSkin* list = skinList(index);
    // The pictures come from the shop's shown weapon, which is the weapon the shop passes.
    const Weapon_Manager* shop = Weapon_Manager::Instance();
    const WeaponsSkin* shownList = shop ? skinList(shop->currentWeapon) : nullptr;
    // The shorter of the two lists ends the loop: five skins with four buttons show four. A null
    // list shows none.
    for (std::size_t j = 0; list && j < list->skins.size() && j < skinsButtons.size(); ++j) {
        setActiveIfPresent(skinsButtons[j], true);
        if (!shownList || j >= shownList->skins.size()) continue;
        GameObject* holder = child(skinsButtons[j], kPictureChild);
        UiImage* picture = holder ? holder->getComponent<UiImage>() : nullptr;
        // The picture shares the texture's pixels: no copy per button.
        const auto& sprite = shownList->skins[j].skinSprite;
        // The aliasing `shared_ptr` points at the bitmap inside the sprite while sharing ownership
        // of the sprite, so the pixels live as long as the picture uses them.
        if (picture && sprite) picture->setPicture(std::shared_ptr<const Bitmap>(sprite, &sprite->bitmap));
    }
    setActiveIfPresent(buySkin, false);
}

void SkinsHandler::RevertSkin() {
    const Weapon_Manager* shop = Weapon_Manager::Instance();
    if (shop && !customizable(shop->currentWeapon)) return;
    if (shop) wear(shop->currentWeapon, _currentSkin);
    setActiveIfPresent(buySkin, false);
}

void SkinsHandler::ShowRewardedSkin() {
    // Raised before the request, so a reward arriving during the call already finds it set.
    siSkinsRewarded = true;
    if (AdsCall* ads = AdsCall::Instance()) ads->ShowAdmob_VideoRewarded();
}

// Ownership is written before `SkinStatus` reads it back; the other way round, the new skin's lock
// marker would stay visible.
void SkinsHandler::RewardedSkin() {
    if (const Weapon_Manager* shop = Weapon_Manager::Instance())
        prefs().setString(profile::skinIsUnlock(shop->currentWeapon, _displaycurrentSkin),
                          std::string(profile::kUnlocked));
    _currentSkin = _displaycurrentSkin;
    // The skin just earned is the one chosen: the weapon wears it after the shop closes too.
    if (const Weapon_Manager* shop = Weapon_Manager::Instance())
        prefs().setInt(profile::selectedSkin(shop->currentWeapon), _currentSkin);
    setActiveIfPresent(buySkin, false);
    SkinStatus();
}

// Reads each weapon's choice from the profile because `_currentSkin` holds a single value for the
// whole shop. Weapons excluded from customization keep their materials untouched.
void SkinsHandler::WearChosenSkins() {
    for (int weapon = 0; weapon < static_cast<int>(weaponsSkins.size()); ++weapon)
        if (customizable(weapon)) wear(weapon, chosenSkin(weapon));
    setActiveIfPresent(buySkin, false);
}

}  // namespace sl
