#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

class InputSystem;

/// One row of the controls panel: shows what binding target `target` ("Jump", "Fire1",
/// "Horizontal.negative", ...) is bound to and rebinds it to the next control the player presses;
/// the new binding is kept in the profile. Headless runs have no devices: nothing changes there.
class ControlBinding final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ControlBinding";
    static void describe(ClassBuilder<ControlBinding>& c);

    /// Waits for the next control the player presses (showing "Press a key...") and binds `target`
    /// to it in place of the controls of the same device; Escape gives up and shows the binding
    /// again. Without input devices it logs one line and changes nothing.
    void Rebind();

protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void showBinding();
    void stopWaiting();
    InputSystem* input() const;

    // The row waiting for a press; a second row asking takes the capture over.
    static BehaviourRef<ControlBinding> waiting_;

    std::string target;
    BehaviourRef<UiText> label;
    bool waiting = false;
};

}  // namespace sl
