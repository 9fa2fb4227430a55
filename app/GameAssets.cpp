#include "GameAssets.hpp"

#include "weapons/Weapons.hpp"

namespace sl {

void loadGameAssets(ContentLibrary& content) {
    loadWeapons(content);
}

}  // namespace sl
