#include "GameAssets.hpp"

#include "services/StoreLinks.hpp"
#include "weapons/Weapons.hpp"

namespace sl {

void loadGameAssets(ContentLibrary& content) {
    loadWeapons(content);
    loadStoreLinks(content);
}

}  // namespace sl
