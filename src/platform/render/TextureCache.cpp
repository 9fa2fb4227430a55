/*
 * Keeps one OpenGL texture per bitmap address and binds it on request, uploading only when the
 * stored version or size differs from the bitmap's. Each bind stamps the entry with the current
 * frame number. Ending a frame advances that number and deletes entries whose stamp has grown too
 * old, so it should be called once per frame.
 */
#include "platform/render/TextureCache.hpp"

#include <epoxy/gl.h>

namespace sl {
namespace {

// Long enough that a panel shown now and then keeps its texture, short enough not to hoard.
constexpr std::uint64_t kUnusedFramesBeforeFree = 600;

}  // namespace

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // A filter without mipmaps is needed: the default one expects a full mipmap chain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [bitmap, entry] : entries_)
        glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

void TextureCache::bind(const Bitmap* bitmap) {
    glActiveTexture(GL_TEXTURE0);
    // The buffer length is checked because the upload reads width times height pixels from a bare
    // pointer. The cast comes first so that the product is not computed in int.
    const bool usable =
        bitmap && bitmap->width > 0 && bitmap->height > 0 &&
        bitmap->pixels.size() >= static_cast<std::size_t>(bitmap->width) * bitmap->height * bitmap->bytesPerPixel();
    if (!usable) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    // A bitmap seen for the first time gets an entry with id 0, which forces the upload. Uploading
    // leaves the texture bound, so both branches end in the same state.
    Entry& entry = entries_[bitmap];
    if (entry.id == 0 || entry.version != bitmap->version || entry.width != bitmap->width ||
        entry.height != bitmap->height)
        upload(entry, *bitmap);
    else
        glBindTexture(GL_TEXTURE_2D, entry.id);
    entry.lastUsed = frame_;
}

void TextureCache::upload(Entry& entry, const Bitmap& bitmap) {
    if (entry.id == 0) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Rows are tightly packed. Under the default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (bitmap.format == PixelFormat::Coverage) {
        // One channel on the GPU too; the swizzle makes it sample as white with that alpha.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, bitmap.width, bitmap.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     bitmap.pixels.data());
        const GLint whiteWithAlpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithAlpha);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.pixels.data());
        // Set explicitly because the texture name is reused: a bitmap that was Coverage before
        // would otherwise keep the white swizzle.
        const GLint asStored[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, asStored);
    }
    // Built from the level just uploaded, so it has to follow every upload; the minifying filter
    // reads these levels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    entry.version = bitmap.version;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    ++uploads_;
}

void TextureCache::endFrame() {
    ++frame_;
    std::erase_if(entries_, [this](auto& item) {
        // An entry last bound in frame 0 survives until the counter reaches 600.
        if (frame_ - item.second.lastUsed < kUnusedFramesBeforeFree) return false;
        glDeleteTextures(1, &item.second.id);
        return true;
    });
}

}  // namespace sl
