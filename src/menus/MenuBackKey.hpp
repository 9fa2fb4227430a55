#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// The Escape key and the gamepad's back button in the menu: they go back as the on-screen back
/// buttons do, through `MenuManager._Back`.
class MenuBackKey final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "MenuBackKey";

protected:
    void update() override;
};

}  // namespace sl
