#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// The Escape key and the gamepad's back button in the menu: they go back as the on-screen back
/// buttons do, through `MenuManager._Back`.
class MenuBackKey final : public Behaviour {
public:
    static void describe(ClassBuilder<MenuBackKey>& c);

protected:
    void update() override;
};

}  // namespace sl
