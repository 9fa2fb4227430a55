/*
 * Keeps one framebuffer with a colour texture and a depth renderbuffer, and remakes all three
 * together when the requested size changes. A frame binds the target, draws into it, then blits
 * the colour onto another framebuffer, which stays bound afterwards. The stored size links the two
 * steps: it decides when to rebuild and gives the source rectangle of the blit.
 */
#include "platform/render/ScaledTarget.hpp"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

namespace sl {

ScaledTarget::~ScaledTarget() {
    release();
}

void ScaledTarget::release() {
    // Zeroing the names afterwards makes a second call do nothing, so bind and the destructor can
    // both call this at any time.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

void ScaledTarget::bind(glm::ivec2 size) {
    // The framebuffer test forces a build on the first call even when the requested size equals
    // the initial zero size.
    if (size != size_ || !framebuffer_) {
        release();
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.x, size.y);
}

void ScaledTarget::stretchOnto(unsigned framebuffer, glm::ivec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Only colour is copied; OpenGL allows linear filtering in a blit for colour but not for
    // depth.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
}

glm::ivec2 scaledSize(glm::ivec2 size, float scale) {
    // NaN is replaced first, because clamp would pass it through to lround. A scale of 0.1 becomes
    // 0.25, so 1280 by 720 gives 320 by 180.
    const float s = std::clamp(std::isnan(scale) ? 1.0f : scale, 0.25f, 1.0f);
    return {std::max(1, static_cast<int>(std::lround(size.x * s))),
            std::max(1, static_cast<int>(std::lround(size.y * s)))};
}

}  // namespace sl
