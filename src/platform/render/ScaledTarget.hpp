#pragma once

#include <glm/vec2.hpp>

namespace sl {

/// An offscreen colour and depth buffer: the world drawn at less than the window's size, then
/// stretched onto the window (fewer pixels to shade on a slow machine), or a camera's picture that
/// the UI shows as a texture. Needs a current OpenGL context for its whole life.
class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    /// Binds the buffer for drawing at `size` pixels, making it (again) when the size changed.
    void bind(glm::ivec2 size);
    /// Stretches the picture onto `framebuffer` at `size` pixels with smooth filtering and leaves
    /// `framebuffer` bound for drawing.
    void stretchOnto(unsigned framebuffer, glm::ivec2 size);
    /// The colour texture drawn into (0 before the first `bind`); its first row is the bottom one.
    unsigned colorTexture() const { return color_; }

private:
    void release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    glm::ivec2 size_{0};
};

/// The size the world is drawn at for a framebuffer of `size` at `scale` (a fraction, clamped to
/// [0.25, 1]): never below one pixel, and exactly `size` at a scale of 1.
glm::ivec2 scaledSize(glm::ivec2 size, float scale);

}  // namespace sl
