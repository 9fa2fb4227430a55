// An input map, read as the windowed game reads content/input.json.

#include "FuzzSupport.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/input/InputMap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = [] {
        sl::fuzz::quietLog();
        return sl::fuzz::scratchFolder() / "input.json";
    }();
    sl::fuzz::writeFile(file, data, size);
    try {
        sl::readInputMap(file, "content/input.json");
    } catch (const sl::ContentError&) {
        // A fault named with its file and JSON path is the reader's answer to a faulty map.
    }
    return 0;
}
