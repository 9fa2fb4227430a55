#pragma once

#include <string>
#include <vector>

#include "platform/core/OperationCall.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiSelectable.hpp"

namespace sl {

/// A control that calls the operations of `onClick`, in order, when pressed. It shows its state by
/// tinting its target image (the Image of `targetGraphic`, else the Image on its own object) with
/// the normal, highlighted (hover or focus), pressed or disabled colour. While the keyboard or
/// gamepad focus is on it, a frame in `focusColor` rings it just outside its box, so the focus
/// reads at a glance whatever the button's colour. With `holdsInput` it also holds that virtual
/// button while it is pressed (on-screen fire and aim buttons).
class UiButton final : public UiSelectable {
public:
    static constexpr std::string_view kClassName = "Button";
    static void describe(ClassBuilder<UiButton>& c);

    /// The press path of every pointer, key and script: acts only while the button is active in
    /// the hierarchy and interactable. Returns whether it acted.
    bool click();
    /// Adds a call to `onClick` (for buttons that code makes).
    void addOnClick(OperationCall call) { onClick_.push_back(std::move(call)); }

    void pointerUp(bool over) override;
    void submit() override { click(); }
    bool navigable() const override { return true; }
    void draw(const UiBox& box, UiDrawContext& context) override;

protected:
    void onEnable() override { stateChanged(); }
    void onDisable() override;
    void stateChanged() override;

private:
    void releaseInput();

    std::vector<OperationCall> onClick_;
    std::string holdsInput_;
    ObjectRef targetGraphic_;
    Vec4 normalColor_{1.0f};
    Vec4 highlightedColor_{0.96f, 0.96f, 0.96f, 1.0f};
    Vec4 pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    Vec4 focusColor_{1.0f};
};

}  // namespace sl
