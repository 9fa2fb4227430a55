#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/input/DeviceFrame.hpp"
#include "platform/input/InputMap.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace sl {

/// The on-screen controls of a touch screen: a virtual stick where a finger lands on the left half
/// ("Horizontal", "Vertical"), drag-to-look on the right half ("Mouse X", "Mouse Y") and the
/// buttons of the layout. Fingers that land on the UI or while the controls are disabled are left
/// alone until they lift.
class TouchControls {
public:
    explicit TouchControls(TouchLayout layout);

    /// The window size in pixels; positions and sizes of the layout are fractions of it.
    void setWindowSize(const Vec2& size) { windowSize_ = size; }
    /// Asks `uiHit` whether a landing finger is over the UI; such fingers are not taken.
    void setUiHit(std::function<bool(const Vec2&)> uiHit) { uiHit_ = std::move(uiHit); }
    /// Turns the controls on (gameplay) or off; turning them off lets go of every finger.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    /// Tells the controls whether touch is the device in use; they are drawn only then.
    void setTouchInUse(bool inUse) { touchInUse_ = inUse; }
    /// True when the controls are enabled and touch is in use.
    bool visible() const { return enabled_ && touchInUse_; }

    /// Takes a finger event (events not from touch are ignored).
    void handle(const PointerEvent& event);
    /// Adds this frame's stick, look motion and held buttons to `frame`, then forgets the look
    /// motion and the taps already released.
    void addTo(DeviceFrame& frame);
    /// Draws the controls into `list` when visible.
    void draw(UiDrawList& list) const;

private:
    enum class Role { Ignored, Stick, Look, Button };
    struct Finger {
        Role role = Role::Ignored;
        std::size_t button = 0;
        Vec2 last{0.0f};
    };

    void fingerDown(const PointerEvent& event);
    void fingerMove(Finger& finger, const Vec2& position);
    bool hasFingerIn(Role role) const;
    bool isButtonHeld(std::size_t button) const;
    int buttonAt(const Vec2& position) const;
    Vec2 pixels(const Vec2& fraction) const { return fraction * windowSize_; }
    float pixels(float heightFraction) const { return heightFraction * windowSize_.y; }
    Vec2 stickValue() const;
    void drawDisc(UiDrawList& list, const Vec2& centre, float radius, const Vec4& color) const;

    TouchLayout layout_;
    Bitmap disc_;
    std::function<bool(const Vec2&)> uiHit_;
    Vec2 windowSize_{1.0f};
    bool enabled_ = false;
    bool touchInUse_ = false;
    std::map<std::int64_t, Finger> fingers_;
    Vec2 stickCentre_{0.0f};
    Vec2 stickOffset_{0.0f};  ///< pixels from the centre, within the stick radius
    Vec2 lookMotion_{0.0f};   ///< pixels dragged since the last frame
    std::vector<bool> tapped_;
};

}  // namespace sl
