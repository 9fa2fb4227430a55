#include "platform/ui/FontLibrary.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.hpp"

namespace sl {

namespace {

bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    // A pipe or a device of that name would block the reader or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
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
    face.tried = true;
    std::vector<unsigned char> bytes;
    for (const std::string& folder : searchPath_) {
        const std::string path = folder + "/" + face.fileName;
        if (!readFile(path, bytes)) continue;
        std::string error;
        face.atlas = FontAtlas::bake(bytes, error);
        if (face.atlas) return face.atlas.get();
        Log::error(std::string("ui: font ") + path + " cannot be used (" + error + "); text in it is not drawn");
        return nullptr;
    }
    Log::error(std::string("ui: font ") + face.fileName + " not found in " + joined(searchPath_) +
               " (install fonts-dejavu-core or set STRIKELINE_FONT_PATH); text in it is not drawn");
    return nullptr;
}

}  // namespace sl
