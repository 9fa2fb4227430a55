#include "GameAssets.hpp"

#include "services/Ad_Ids.hpp"
#include "weapons/Weapons.hpp"

namespace sl {

void loadGameAssets(ContentLibrary& content) {
    loadWeapons(content);
    loadAdIds(content);
}

}  // namespace sl
