// The start of a wave level as the player pays for it, for the heaviest level (the most enemies)
// of each scenery: the gameplay scene's load, its first frame (the level's enemies created, the
// scenery shown), the navmesh of the scenery once the start fade shows the level, and the first
// frame on it. "cold" builds the navmesh from the scenery's geometry (the first time a level is
// played); "warm" reads it from the cache the build left. A scenery no wave level shows (the team
// deathmatch's arena) is measured the same way, shown by hand in place of the practice range. The
// target is 300 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchGame.hpp"
#include "flow/ApplicationController.hpp"
#include "flow/ProfileKeys.hpp"
#include "modes/LevelsController.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace {

constexpr int kGameplayScene = 2;
constexpr double kFrame = 1.0 / 60.0;
constexpr sl::GameTypes kWaveModes[] = {sl::GameTypes::Campaign, sl::GameTypes::Sniper, sl::GameTypes::Zombie};

// The navmesh cache of the run, in a folder of its own that a cold start empties.
const std::filesystem::path& cacheHome() {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "strikeline-level-bench";
    return folder;
}

struct Game : sl::bench::BenchGame {
    Game() { setenv("XDG_CACHE_HOME", cacheHome().c_str(), 1); }

    /// Loads `level` of `mode` and runs it to its first frame on the navmesh; false when the
    /// scenery has no walkable surface.
    bool start(sl::GameTypes mode, int level) {
        sl::ApplicationController::modeTypes = mode;
        sl::profile::set(prefs, sl::profile::Level, level);
        engine.loadSceneNow(kGameplayScene);
        engine.step(kFrame);
        return onNavmesh();
    }

    /// Loads the practice level, shows `scenery` in place of its ground and runs it to its first
    /// frame on the navmesh; false when the scenery has no walkable surface.
    bool show(const std::string& scenery) {
        sl::ApplicationController::modeTypes = sl::GameTypes::Campaign;
        sl::profile::set(prefs, sl::profile::Level, 0);
        engine.loadSceneNow(kGameplayScene);
        engine.step(kFrame);
        engine.find(kPracticeRange)->setActive(false);
        engine.find(std::string(kEnvironment) + "/" + scenery)->setActive(true);
        return onNavmesh();
    }

    static constexpr const char* kEnvironment = "Environment";
    static constexpr const char* kPracticeRange = "Environment/Level";

private:
    bool onNavmesh() {
        sl::NavSurface* surface = sl::NavSurface::Instance();
        if (!surface || !surface->ready()) return false;
        engine.step(kFrame);
        return true;
    }
};

Game& game() {
    static Game g;
    return g;
}

struct Heaviest {
    sl::GameTypes mode;
    int level;
    std::size_t enemies;
};

// The level of each scenery with the most enemies, over the three wave modes.
std::map<std::string, Heaviest> heaviestLevels() {
    std::map<std::string, Heaviest> heaviest;
    for (sl::GameTypes mode : kWaveModes) {
        sl::ApplicationController::modeTypes = mode;
        game().engine.loadSceneNow(kGameplayScene);
        sl::LevelsController* levels = sl::LevelsController::Instance();
        if (!levels) throw std::runtime_error("a wave mode without a levels controller");
        for (std::size_t i = 0; i < levels->levelData.size(); ++i) {
            const sl::Enemy& record = levels->levelData[i];
            const sl::GameObject* scenery = record.scenery.get();
            if (!scenery) continue;
            auto [at, added] = heaviest.try_emplace(scenery->name(), Heaviest{mode, static_cast<int>(i) + 1, 0});
            if (added || record.enemiesType.size() > at->second.enemies)
                at->second = {mode, static_cast<int>(i) + 1, record.enemiesType.size()};
        }
    }
    return heaviest;
}

// The sceneries with a walkable surface of their own that no level record shows.
std::vector<std::string> unlistedSceneries(const std::map<std::string, Heaviest>& listed) {
    game().engine.loadSceneNow(kGameplayScene);
    std::vector<std::string> unlisted;
    for (const sl::GameObject* scenery : game().engine.find(Game::kEnvironment)->children())
        if (scenery->getComponent<sl::NavSurface>() && scenery->path() != Game::kPracticeRange &&
            !listed.contains(scenery->name()))
            unlisted.push_back(scenery->name());
    return unlisted;
}

void timedStart(benchmark::State& state, bool warm, const std::function<bool()>& start) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(cacheHome());
        if (warm && !start()) state.SkipWithError("no navmesh to cache");
        state.ResumeTiming();
        if (!start()) state.SkipWithError("the scenery has no walkable ground");
    }
}

void levelStart(benchmark::State& state, Heaviest level, bool warm) {
    timedStart(state, warm, [level] { return game().start(level.mode, level.level); });
    state.counters["level"] = level.level;
    state.counters["enemies"] = static_cast<double>(level.enemies);
}

void sceneryStart(benchmark::State& state, const std::string& scenery, bool warm) {
    timedStart(state, warm, [&scenery] { return game().show(scenery); });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::map<std::string, Heaviest> heaviest = heaviestLevels();
    for (const auto& [scenery, level] : heaviest) {
        const std::string mode{sl::EnumNames<sl::GameTypes>::names[static_cast<std::size_t>(level.mode)]};
        for (const bool warm : {false, true})
            benchmark::RegisterBenchmark(
                ("BM_LevelStart/" + scenery + "/" + mode + "/" + (warm ? "warm" : "cold")).c_str(), levelStart, level,
                warm)
                ->Unit(benchmark::kMillisecond);
    }
    for (const std::string& scenery : unlistedSceneries(heaviest))
        for (const bool warm : {false, true})
            benchmark::RegisterBenchmark(("BM_SceneryStart/" + scenery + "/" + (warm ? "warm" : "cold")).c_str(),
                                         sceneryStart, scenery, warm)
                ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(cacheHome());
    return 0;
}
