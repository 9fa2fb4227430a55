#pragma once

#include <vector>

#include "platform/core/OperationCall.hpp"
#include "platform/ui/UiElement.hpp"

namespace sl {

/// A widget the player works: it takes pointers over its box, shows whether it is hovered, pressed
/// or focused, and ignores everything while not interactable. The UI system calls the pointer
/// hooks with the widget's box in window pixels.
class UiSelectable : public UiElement {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { setFlag(interactable_, interactable); }
    /// Active in the hierarchy, enabled and interactable.
    bool canInteract() const { return interactable_ && isActiveAndEnabled(); }

    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    bool focused() const { return focused_; }
    void setHovered(bool hovered) { setFlag(hovered_, hovered); }
    void setPressed(bool pressed) { setFlag(pressed_, pressed); }
    void setFocused(bool focused) { setFlag(focused_, focused); }

    /// A pointer went down on the widget at `p`.
    virtual void pointerDown(const UiBox& /*box*/, const Vec2& /*p*/) {}
    /// The pointer that went down on the widget moved to `p` (anywhere on the screen).
    virtual void pointerDrag(const UiBox& /*box*/, const Vec2& /*p*/) {}
    /// That pointer went up; `over` tells whether it was still over this widget.
    virtual void pointerUp(bool /*over*/) {}
    /// Gamepad or keyboard Submit while focused.
    virtual void submit() {}
    /// True for widgets that gamepad navigation moves between.
    virtual bool navigable() const { return false; }
    /// Left (-1) or Right (+1) while focused: a widget with a value of its own (a slider) moves it
    /// and returns true, and the focus stays; any other returns false and the focus moves on.
    virtual bool step(int /*direction*/) { return false; }

    void draw(const UiBox& /*box*/, UiDrawContext& /*context*/) override {}
    bool blocksPointer() const override { return true; }

protected:
    /// Called after interactable, hover, press or focus changed, to update the widget's look.
    virtual void stateChanged() {}
    /// Makes each of `calls` in order, passing `value` to those without an argument of their own.
    /// Works from a copy, since a call may load a scene or destroy this widget.
    void invokeAll(const std::vector<OperationCall>& calls, const OpArg& value = {});

    bool interactable_ = true;

private:
    void setFlag(bool& flag, bool value) {
        if (flag == value) return;
        flag = value;
        stateChanged();
    }

    bool hovered_ = false;
    bool pressed_ = false;
    bool focused_ = false;
};

}  // namespace sl
