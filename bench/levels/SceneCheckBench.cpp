// Checking and loading a scene of many root objects, each calling the one before it: the check
// builds the scene and throws it away, the load builds it again and starts it. Both should grow
// linearly with the roots.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PlatformAssets.hpp"
#include "platform/PlatformClasses.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace {

// A content folder of one scene of `roots` roots.
std::filesystem::path writeContent(int roots) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("strikeline-scene-check-" + std::to_string(::getpid()) + "-" + std::to_string(roots));
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes/build.json") << R"({"scenes": ["many"]})";
    std::string objects = R"({"name": "R0", "behaviours": [{"class": "AudioSource"}]})";
    for (int i = 1; i < roots; ++i)
        objects += R"(, {"name": "R)" + std::to_string(i) +
                   R"(", "behaviours": [{"class": "AudioSource"}, {"class": "Button", "onClick": [{"target": "R)" +
                   std::to_string(i - 1) + R"(", "op": "Play"}]}]})";
    std::ofstream(folder / "scenes/many.json") << R"({"objects": [)" + objects + "]}";
    return folder;
}

template <class Run>
void withScene(benchmark::State& state, Run run) {
    const std::filesystem::path folder = writeContent(static_cast<int>(state.range(0)));
    sl::ClassRegistry classes;
    sl::registerPlatformClasses(classes);
    sl::MemoryPrefStore prefs;
    sl::ContentLibrary content(folder, classes);
    sl::loadPlatformAssets(content);
    sl::Engine engine(classes, prefs, &content);
    for (auto _ : state)
        run(content, engine);
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(folder);
}

void BM_SceneCheck(benchmark::State& state) {
    withScene(state, [](sl::ContentLibrary& content, sl::Engine& engine) { content.checkAll(engine); });
}

void BM_SceneLoad(benchmark::State& state) {
    withScene(state, [](sl::ContentLibrary&, sl::Engine& engine) { engine.loadSceneNow(0); });
}

}  // namespace

BENCHMARK(BM_SceneCheck)->RangeMultiplier(4)->Range(1250, 20000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoad)->RangeMultiplier(4)->Range(1250, 20000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
