// A material list: its procedural textures painted and its materials read, as at start-up.

#include "FuzzSupport.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/render/Material.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = [] {
        sl::fuzz::quietLog();
        return sl::fuzz::scratchFolder() / "materials.json";
    }();
    sl::fuzz::writeFile(file, data, size);
    try {
        sl::AssetShelf assets;
        sl::loadMaterials(file, "content/render/materials.json", assets);
    } catch (const sl::ContentError&) {
        // A fault named with its file and JSON path is the loader's answer to a faulty list.
    }
    return 0;
}
