// A scene file, checked as `--check` checks the game's scenes: read, compiled against the game's
// classes, built with the templates and parts it names, and thrown away.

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
    sl::fuzz::writeFile(harness->content / "scenes" / "fuzz.json", data, size);
    try {
        harness->rig.content().checkAll(harness->rig.engine());
    } catch (const sl::ContentError&) {
        // A fault the file reader names is the loader's answer to a faulty file.
    }
    return 0;
}
