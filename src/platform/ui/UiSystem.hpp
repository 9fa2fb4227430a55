#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/ui/FontLibrary.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiBox.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/UiSprites.hpp"

namespace sl {

class Engine;
class GameObject;
class UiInputField;
class UiSelectable;

/// Where a point of the screen lands in a camera's picture shown on the UI.
struct PicturePoint {
    GameObject* camera = nullptr;  ///< the object of the camera whose picture it is
    Vec2 point{0.0f};              ///< across the picture, 0 to 1, (0, 0) at the top left
};

/// The user interface of every active canvas in the loaded scenes: lays the widgets out for the
/// window, routes pointers, navigation and typed text to them and fills the draw list. The program
/// owns one and provides it to the engine; it holds no object across frames except through handles.
/// Without a viewport each canvas lays out at its reference resolution (headless runs).
class UiSystem {
public:
    explicit UiSystem(Engine& engine, std::vector<std::string> fontSearchPath = FontLibrary::defaultSearchPath());

    /// The window's size and its safe margins (left, top, right, bottom), all in window pixels.
    void setViewport(const Vec2& windowPixels, const Vec4& safeMarginsPixels = Vec4(0.0f));
    /// Whether touch is the input in use; objects marked touch-only are left out while it is not.
    /// Until told, the UI takes it to be, so headless runs and their scripted taps see every widget.
    void setTouchInUse(bool inUse) { touchInUse_ = inUse; }
    /// Hands a pointer event to the widget under it (or to the one it pressed); true when a widget
    /// took it, false when it belongs to the game (touch controls, camera look).
    bool pointer(const PointerEvent& event);
    /// Moves the focus between the interactable buttons and sliders by direction, presses the
    /// focused one on Submit, or moves a focused slider's value on Left and Right. True when it did
    /// something; Back is the game's to handle and always gives false.
    bool navigate(UiNavigation step);
    /// Typed text for the focused input field; text that is not well-formed UTF-8 is refused.
    void textInput(std::string_view utf8);
    /// Removes the last character of the focused input field.
    void backspace();
    /// Puts typed text into `field` from now on, as a tap on it would.
    void edit(UiInputField& field) { focusField(&field); }
    /// True while an input field has the focus, so the program keeps text input on.
    bool wantsTextInput() const;
    /// The faces the UI draws text in, for text drawn outside every canvas.
    FontLibrary& fonts() { return fonts_; }
    /// Clears `out` and fills it with the quads of every active canvas, back to front.
    void build(UiDrawList& out);
    /// True when a widget that takes pointers lies under `p`.
    bool hitsWidget(const Vec2& p);
    /// The camera picture on top at `p` and the point of it there, or nothing when what takes
    /// pointers at `p` is not a picture.
    std::optional<PicturePoint> pictureAt(const Vec2& p);
    /// A press and release at `p`, as a tap would make them; true when it pressed a widget.
    bool pressAt(const Vec2& p);
    /// True when a tap at the middle of `selectable` would press it: it is on an active canvas,
    /// interactable, and nothing that takes pointers covers it there.
    bool reachable(const UiSelectable& selectable);
    /// Where `object` lies on the screen, or nothing when it is not on an active canvas.
    std::optional<UiBox> boxOf(const GameObject& object);
    /// Gives `selectable` the keyboard and pad focus, as navigating to it would.
    void focus(UiSelectable& selectable) { setFocus(&selectable); }
    /// The button that gamepad navigation has focused, or null.
    UiSelectable* focused() const { return focus_.get(); }
    /// The control the player pressed or focused last (the button just clicked), or null.
    UiSelectable* selected() const { return selected_.get(); }

private:
    struct Node {
        GameObject* object;
        UiBox box;
        float scale;
        float brightness;  ///< multiplies the colours drawn there (a tween's pulse)
    };
    struct Press {
        std::int64_t id;
        BehaviourRef<UiSelectable> target;
    };

    void layout();
    void layoutCanvases(GameObject& object);
    void layoutTree(GameObject& object, const UiBox& parentBox, float scale, float brightness);
    const Node* hit(const Vec2& p) const;
    const Node* nodeOf(const GameObject& object) const;
    UiSelectable* interactableAt(const Vec2& p) const;
    std::vector<Press>::iterator pressOf(std::int64_t id);

    bool pointerDown(const PointerEvent& event);
    bool pointerMove(const PointerEvent& event);
    bool pointerUp(const PointerEvent& event);
    void setHovered(UiSelectable* selectable);
    void setFocus(UiSelectable* selectable);
    void focusField(UiInputField* field);
    UiInputField* editableField();

    Engine& engine_;
    FontLibrary fonts_;
    UiSprites sprites_;
    TextLayout text_;
    std::optional<Vec2> window_;
    Vec4 safeMargins_{0.0f};
    bool touchInUse_ = true;

    std::vector<Node> nodes_;  ///< the last layout, back to front; valid only within one call
    std::vector<Press> presses_;
    BehaviourRef<UiSelectable> hovered_;
    BehaviourRef<UiSelectable> focus_;
    BehaviourRef<UiSelectable> selected_;
    BehaviourRef<UiInputField> field_;
};

}  // namespace sl
