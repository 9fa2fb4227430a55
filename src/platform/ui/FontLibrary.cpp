#include "platform/ui/FontLibrary.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"

namespace sl {

namespace {

bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    // A pipe or a device of that name would block the reader or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // One read of the known size: a character at a time costs more than the bake's rasterising.
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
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

FontLibrary::Baked FontLibrary::bake(const std::vector<std::string>& searchPath, const char* fileName) {
    Baked baked;
    std::vector<unsigned char> bytes;
    for (const std::string& folder : searchPath) {
        const std::string path = folder + "/" + fileName;
        if (!readFile(path, bytes)) continue;
        std::string error;
        baked.atlas = FontAtlas::bake(bytes, error);
        if (!baked.atlas) baked.error = "ui: font " + path + " cannot be used (" + error + "); text in it is not drawn";
        return baked;
    }
    baked.error = std::string("ui: font ") + fileName + " not found in " + joined(searchPath) +
                  " (install fonts-dejavu-core or set STRIKELINE_FONT_PATH); text in it is not drawn";
    return baked;
}

const FontAtlas* FontLibrary::load(Face& face) {
    if (face.tried) return face.atlas.get();
    face.tried = true;
    Baked baked = bake(searchPath_, face.fileName);
    if (!baked.error.empty()) Log::error(baked.error);
    face.atlas = std::move(baked.atlas);
    return face.atlas.get();
}

}  // namespace sl
