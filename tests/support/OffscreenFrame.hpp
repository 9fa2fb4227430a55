#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/render/FramePixels.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"

namespace sl::test {

/// A real window on SDL's offscreen driver (Mesa's software GL through EGL) with a renderer, for
/// tests that check drawn pixels with no display. Where no GL context can be made, `open()` is
/// false and `error()` says why, so the test can skip.
class OffscreenFrame {
public:
    OffscreenFrame(RenderWorld& world, int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window_.emplace(WindowDef{"test", width, height, false, false, 0, ""});
            renderer_.emplace(world);
        } catch (const WindowError& e) {
            error_ = e.what();
        }
    }
    ~OffscreenFrame() {
        renderer_.reset();  // its GL objects go before the context
        window_.reset();
    }

    bool open() const { return renderer_.has_value(); }
    const std::string& error() const { return error_; }
    glm::ivec2 size() const { return window_->drawableSize(); }
    Renderer& renderer() { return *renderer_; }
    Window& window() { return *window_; }

    /// Draws the world and `ui` and reads the frame back.
    FramePixels draw(const UiDrawList& ui = {}) {
        const glm::ivec2 s = size();
        renderer_->render(s.x, s.y, ui);
        return readFramebuffer(s.x, s.y);
    }

private:
    std::optional<Window> window_;
    std::optional<Renderer> renderer_;
    std::string error_;
};

}  // namespace sl::test
