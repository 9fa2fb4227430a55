/*
 * Turns presses into the calls in onClick_ and mirrors the button's state onto an image's tint
 * and, where holdsInput_ names one, onto a virtual input button. Pointer releases and submits both
 * go through click(), while stateChanged() works out tint and input afresh from the current state
 * and onDisable() lets the input go.
 */
#include "platform/ui/UiButton.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UiImage.hpp"

namespace sl {
namespace {

// The focus frame's gap around the button, in reference pixels.
constexpr float kFocusGap = 8.0f;

}  // namespace

void UiButton::describe(ClassBuilder<UiButton>& c) {
    c.field<bool>("interactable", &UiButton::interactable_);
    c.field("onClick", &UiButton::onClick_);
    c.field("targetGraphic", &UiButton::targetGraphic_);
    c.field("normalColor", &UiButton::normalColor_);
    c.field("highlightedColor", &UiButton::highlightedColor_);
    c.field("pressedColor", &UiButton::pressedColor_);
    c.field("disabledColor", &UiButton::disabledColor_);
    c.field("focusColor", &UiButton::focusColor_);
    c.field("holdsInput", &UiButton::holdsInput_);
    c.op<void, bool>("SetInteractable", &UiButton::setInteractable);
}

bool UiButton::click() {
    if (!canInteract()) return false;
    invokeAll(onClick_);
    return true;
}

void UiButton::pointerUp(bool over) {
    // A release outside the button drops the press without calling anything.
    if (over) click();
}

void UiButton::draw(const UiBox& box, UiDrawContext& context) {
    if (!focused() || !canInteract()) return;
    const Bitmap* frame = context.sprites.find("RoundedFrame");
    if (!frame) return;
    // The gap follows the canvas scale: at 1.5 the frame stands 12 window pixels out on each side.
    const Vec2 gap(kFocusGap * context.scale);
    appendSliced({box.min - gap, box.max + gap}, *frame, focusColor_, context);
}

void UiButton::onDisable() {
    releaseInput();
}

void UiButton::releaseInput() {
    // Does not consult pressed(), so disabling the button in mid-press still lets the virtual
    // button go.
    if (!holdsInput_.empty()) engine().input().setButton(InputName{holdsInput_}, false);
}

void UiButton::stateChanged() {
    if (!holdsInput_.empty()) engine().input().setButton(InputName{holdsInput_}, pressed() && canInteract());
    GameObject* target = targetGraphic_ ? targetGraphic_.get() : &gameObject();
    UiImage* image = target ? target->getComponent<UiImage>() : nullptr;
    if (!image) return;
    // The first match wins: a disabled button keeps its disabled colour even while hovered.
    if (!interactable_)
        image->setTint(disabledColor_);
    else if (pressed())
        image->setTint(pressedColor_);
    else if (hovered() || focused())
        image->setTint(highlightedColor_);
    else
        image->setTint(normalColor_);
}

}  // namespace sl
