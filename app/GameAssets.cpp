/*
 * Runs the game's asset loaders one after another on a single content library, starting with the
 * weapons.
 */
#include "GameAssets.hpp"

#include "menus/WeaponsSkin.hpp"
#include "services/Ad_Ids.hpp"
#include "services/StoreLinks.hpp"
#include "weapons/Weapons.hpp"

namespace sl {

void loadGameAssets(ContentLibrary& content) {
    loadWeapons(content);
    loadWeaponsSkins(content);
    loadStoreLinks(content);
    loadAdIds(content);
}

}  // namespace sl
