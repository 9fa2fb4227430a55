// A template file, read, compiled and built into its prototype the way a scene's first use of it
// builds it. Each input gets a library of its own, since a library keeps the templates it read.

#include "FuzzSupport.hpp"
#include "GameRig.hpp"
#include "platform/data/ContentError.hpp"

namespace {

struct Harness {
    std::filesystem::path content = sl::fuzz::contentWithFuzzScene();
    sl::fuzz::GameRig rig{content};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness* const harness = [] {
        sl::fuzz::quietLog();
        return new Harness;
    }();
    sl::fuzz::writeFile(harness->content / "templates" / "fuzz.json", data, size);
    try {
        sl::ContentLibrary library(harness->content, harness->rig.content().classes());
        // The assets were read once; the new library shares them.
        library.assets() = harness->rig.content().assets();
        library.objectTemplate("fuzz", harness->rig.engine());
    } catch (const sl::ContentError&) {
        // A fault the file reader names is the loader's answer to a faulty file.
    }
    return 0;
}
