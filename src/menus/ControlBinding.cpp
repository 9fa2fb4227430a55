/*
 * Lets a row of the controls panel capture a press and bind its target to it. Rebind starts a
 * capture on the input system, update polls until that capture ends, and a captured control goes
 * through InputBindings with the profile store before the label is refreshed. The input system's
 * capture is shared between rows, so the static waiting_ tells a new row which one to stop first.
 */
#include "menus/ControlBinding.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/InputSystem.hpp"

namespace sl {

BehaviourRef<ControlBinding> ControlBinding::waiting_;

void ControlBinding::describe(ClassBuilder<ControlBinding>& c) {
    c.field("target", &ControlBinding::target);
    c.field("label", &ControlBinding::label);
    c.runtime("waiting", &ControlBinding::waiting);
    c.op("Rebind", &ControlBinding::Rebind);
}

InputSystem* ControlBinding::input() const {
    return engine().service<InputSystem>();
}

// Each opening of the panel shows the map as it is now.
void ControlBinding::onEnable() {
    showBinding();
}

void ControlBinding::Rebind() {
    InputSystem* devices = input();
    if (!devices) {
        Log::info("ControlBinding.Rebind: no input devices in this run; " + target + " keeps its binding");
        return;
    }
    if (!devices->map().bindingList(target)) {
        Log::error("ControlBinding.Rebind: the input map has no binding target \"" + target + "\"");
        return;
    }
    // The other row must stop before the capture starts: stopWaiting cancels the shared capture,
    // which would otherwise be the new one.
    if (ControlBinding* other = waiting_.get(); other && other != this) other->stopWaiting();
    devices->captureNextControl();
    waiting = true;
    waiting_ = this;
    if (UiText* text = label.get()) text->setText("Press a key...");
}

void ControlBinding::update() {
    if (!waiting) return;
    InputSystem* devices = input();
    if (devices && devices->capturing()) return;
    waiting = false;
    // An empty result means the capture ended without a control; the binding stays and the label
    // drops its prompt.
    const std::optional<DeviceInput> control = devices ? devices->takeCaptured() : std::nullopt;
    if (control) InputBindings(prefs()).bindControl(devices->map(), target, *control);
    showBinding();
}

void ControlBinding::onDisable() {
    stopWaiting();
}

void ControlBinding::stopWaiting() {
    // waiting_ is not cleared when a row finishes, so this check keeps an idle row from cancelling
    // a capture that another row started.
    if (!waiting) return;
    waiting = false;
    if (InputSystem* devices = input()) devices->cancelCapture();
    showBinding();
}

// Without devices the label keeps the scene's text, which names the shipped binding.
void ControlBinding::showBinding() {
    InputSystem* devices = input();
    const std::vector<DeviceInput>* controls = devices ? devices->map().bindingList(target) : nullptr;
    UiText* text = label.get();
    if (controls && text) text->setText(displayNameList(*controls));
}

}  // namespace sl
