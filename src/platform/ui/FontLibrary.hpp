#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/FontAtlas.hpp"

namespace sl {

/// The UI's two faces, regular and bold, found through a search path of folders and baked the first
/// time text needs them. A face that is missing is logged once and then left alone.
class FontLibrary {
public:
    /// `$STRIKELINE_FONT_PATH` (folders separated by ':'), then the system's DejaVu folder.
    static std::vector<std::string> defaultSearchPath();

    explicit FontLibrary(std::vector<std::string> searchPath = defaultSearchPath());
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face to draw with; bold falls back to regular. Null when no face can be loaded.
    const FontAtlas* face(bool bold);

private:
    struct Face {
        const char* fileName;
        std::unique_ptr<FontAtlas> atlas;
        bool tried = false;
    };
    const FontAtlas* load(Face& face);

    std::vector<std::string> searchPath_;
    Face regular_{"DejaVuSans.ttf", nullptr};
    Face bold_{"DejaVuSans-Bold.ttf", nullptr};
};

}  // namespace sl
