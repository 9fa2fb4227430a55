#pragma once

#include <optional>

#include "platform/core/Math.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/physics/PointerPresser.hpp"

namespace sl {

class Engine;

/// Presses on the colliders seen through the main camera (of the enabled cameras that clear the
/// screen, the one drawn last, whose picture is the one on screen), or through the camera whose
/// picture the UI shows under the pointer: the windowed run hands it the pointer events, a
/// scenario presses a point of the screen. The program owns one and provides it to the engine;
/// without a physics world or a camera it presses nothing.
class ColliderPresses {
public:
    explicit ColliderPresses(Engine& engine) : engine_(engine) {}

    /// The size in pixels of the picture that pointer positions refer to; 1280 x 720 until set.
    void setViewport(const Vec2& pixels) { viewport_ = pixels; }
    /// Passes `event` to the presser unless the UI took its press (a press on a camera's picture
    /// goes into that camera's world): a release always goes on, so a press that started on a
    /// collider ends even when the pointer comes up over a widget.
    void route(const PointerEvent& event, bool takenByUi);
    /// A scripted finger lands at `screenPoint` (0 to 1 across and down, (0, 0) at the top left):
    /// the pointer moves there and the collider under it gets its press start. It passes no UI
    /// widget first. A press of it still held ends first. True when it struck a collider.
    bool pressStart(const Vec2& screenPoint);
    /// The scripted finger lifts: press end on the collider its press started on, if any.
    void pressEnd();

private:
    bool pass(const PointerEvent& event, bool takenByUi);
    std::optional<CameraView> mainView() const;
    /// The view through the camera picture under `pixel`, with `pixel` moved into that picture.
    std::optional<CameraView> pictureView(Vec2& pixel) const;

    Engine& engine_;
    Vec2 viewport_{1280.0f, 720.0f};
    PointerPresser presser_;
};

}  // namespace sl
