#include "menus/MenuBackKey.hpp"

#include "menus/MenuManager.hpp"
#include "platform/input/InputName.hpp"

namespace sl {

void MenuBackKey::update() {
    if (!engine().input().getButtonDown(inputs::Back)) return;
    if (MenuManager* menu = MenuManager::Instance()) menu->_Back();
}

}  // namespace sl
