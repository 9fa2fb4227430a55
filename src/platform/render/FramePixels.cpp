/*
 * Copies the back buffer into memory, looks up single pixels and writes PNGs, keeping rows
 * bottom-up until they are read or saved.
 */
#include "platform/render/FramePixels.hpp"

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace sl {

std::array<std::uint8_t, 4> FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // In a frame 4 high, row 0 from the top is stored row 3.
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

FramePixels readFramebuffer(int width, int height) {
    FramePixels p;
    if (width <= 0 || height <= 0) return p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows are packed without padding, as the index in `at` and the stride in `writePng` expect.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    return p;
}

std::string writePng(const std::string& file, const FramePixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return "the frame has no pixels";
    // GL rows run bottom-up; PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(file.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4);
    // The flip flag is global to stb, so it is put back for other writers.
    stbi_flip_vertically_on_write(0);
    return ok ? std::string() : "cannot write " + file;
}

}  // namespace sl
