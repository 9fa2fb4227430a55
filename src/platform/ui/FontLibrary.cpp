/*
 * Finds the two font files in an ordered list of folders and bakes each on first request. A
 * request goes from `face` to `load`, which walks the folders, reads the first file it can and
 * hands its bytes to the atlas baker. The outcome, success or failure, stays in the face's slot,
 * so later requests touch no disk.
 */
#include "platform/ui/FontLibrary.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/JsonFile.hpp"

namespace sl {

namespace {

// The content reader's own: whole regular files only, so a pipe or a device of that name never
// blocks the search. A folder without the file is no fault here, only the next place to look.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    try {
        const std::string text = readTextFile(path, path);
        bytes.assign(text.begin(), text.end());
        return true;
    } catch (const ContentError&) {
        return false;
    }
}

std::string joined(const std::vector<std::string>& folders) {
    std::string out;
    for (const std::string& f : folders)
        out += (out.empty() ? "" : ", ") + f;
    return out.empty() ? "no folders" : out;
}

}  // namespace

std::vector<std::string> FontLibrary::defaultSearchPath() {
    std::vector<std::string> folders;
    if (const char* env = std::getenv("STRIKELINE_FONT_PATH")) {
        std::string list = env;
        std::size_t start = 0;
        while (start <= list.size()) {
            // `min` turns a missing ':' into the end of the list, so the last folder is taken too.
            // "/a::/b" gives "/a" and "/b"; the empty piece is skipped.
            const std::size_t end = std::min(list.find(':', start), list.size());
            if (end > start) folders.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    return folders;
}

FontLibrary::FontLibrary(std::vector<std::string> searchPath) : searchPath_(std::move(searchPath)) {}

const FontAtlas* FontLibrary::face(bool bold) {
    if (bold)
        if (const FontAtlas* atlas = load(bold_)) return atlas;
    return load(regular_);
}

const FontAtlas* FontLibrary::load(Face& face) {
    if (face.tried) return face.atlas.get();
    // Set before the search, so a failure is remembered as well as a success: later calls return
    // null without reading or logging again.
    face.tried = true;
    std::vector<unsigned char> bytes;
    for (const std::string& folder : searchPath_) {
        const std::string path = folder + "/" + face.fileName;
        if (!readFile(path, bytes)) continue;
        std::string error;
        face.atlas = FontAtlas::bake(bytes, error);
        if (face.atlas) return face.atlas.get();
        Log::error(std::string("ui: font ") + path + " cannot be used (" + error + "); text in it is not drawn");
        // A file that was read but cannot be baked ends the search; later folders are not tried.
        return nullptr;
    }
    Log::error(std::string("ui: font ") + face.fileName + " not found in " + joined(searchPath_) +
               " (install fonts-dejavu-core or set STRIKELINE_FONT_PATH); text in it is not drawn");
    return nullptr;
}

}  // namespace sl
