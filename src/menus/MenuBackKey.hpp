#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiButton.hpp"

namespace sl {

/// The Escape key and the gamepad's back button in the menu: they press the back control of the
/// panel on screen, as a tap on it would, so Back goes back one step (Quit on the home panel asks
/// the quit question, Stay answers it). With none of them in reach (loading, the name prompt)
/// nothing happens.
class MenuBackKey final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "MenuBackKey";
    static void describe(ClassBuilder<MenuBackKey>& c);

protected:
    void update() override;

private:
    /// The back control of each panel that has one.
    std::vector<BehaviourRef<UiButton>> backButtons;
};

}  // namespace sl
