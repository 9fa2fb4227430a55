// A scenario file, read and checked as the program checks it before the first step runs: its
// frame time, its seed and every step compiled against the game's scenes and templates. The
// steps are not run; running one is a whole game's frames.

#include <sstream>

#include "FuzzSupport.hpp"
#include "GameRig.hpp"
#include "ScenarioRunner.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/JsonFile.hpp"

namespace {

// Scenarios load the game's scenes by name, so they are checked against its own build list.
struct Harness {
    sl::fuzz::GameRig rig{sl::fuzz::gameContent()};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness* const harness = [] {
        sl::fuzz::quietLog();
        return new Harness;
    }();
    const std::string file = "fuzz.json";
    try {
        const sl::Json scenario = sl::parseJson(sl::fuzz::asText(data, size), file);
        const double dt = sl::ScenarioRunner::frameTime(scenario, 1.0 / 60.0);
        sl::ScenarioRunner::seed(scenario, 1);
        std::ostringstream out;
        sl::ScenarioRunner runner(harness->rig.engine(), harness->rig.content(), scenario, file, dt, out);
    } catch (const sl::ContentError&) {
        // A fault the reader names, file and JSON path, is its answer to a faulty scenario.
    }
    return 0;
}
