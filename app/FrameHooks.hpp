#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Math.hpp"
#include "platform/ui/UiDrawList.hpp"

union SDL_Event;

namespace sl {

/// Where the systems around the frame loop (input, UI, physics tools, overlays) plug in; every
/// call has a do-nothing default, so a system overrides only what it needs.
struct FrameHooks {
    virtual ~FrameHooks() = default;
    /// Every event the window did not take for itself (its fullscreen keys), in arrival order.
    virtual void handleEvent(const SDL_Event& /*event*/) {}
    /// Just before the engine steps a frame of `dt` real seconds.
    virtual void beforeStep(double /*dt*/) {}
    /// Just after the engine stepped.
    virtual void afterStep() {}
    /// Fills `ui` (already cleared) for a framebuffer of `size` pixels; drawn over the world.
    virtual void buildUi(UiDrawList& /*ui*/, Vec2 /*size*/) {}
    /// Just after a frame of `size` pixels is drawn, before it is shown: it can be read back.
    virtual void afterDraw(glm::ivec2 /*size*/) {}
};

}  // namespace sl
