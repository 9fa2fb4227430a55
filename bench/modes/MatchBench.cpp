// A whole team deathmatch as it plays headless: the arena, both teams and the bot in the player's
// place, at 1/60 s a frame from the first frame to the result panel. Reports how long the match
// ran (game seconds), the kills of each side, the frames, and the simulation step's milliseconds
// per frame (mean and 95th percentile) with everything the match runs: physics, seven agents and
// their replacements, the bot, the HUD and the clock. After the first seconds it counts the heap
// allocations of each frame: allocs_per_frame on average, and the share of frames that allocate at
// all (allocating_frames), since a death or a replacement may allocate where a steady frame must not.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCount.hpp"
#include "BenchGame.hpp"
#include "flow/ApplicationController.hpp"
#include "modes/TeamDeathManager.hpp"
#include "modes/autoplay/Autoplay.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace {

constexpr int kGameplayScene = 2;
constexpr double kFrame = 1.0 / 60.0;
// Far beyond a match's two minutes and its result sequence: a match that never ends fails here.
constexpr double kLongestMatch = 200.0;
// Seconds before allocations count: the first frames fill the caches the later ones reuse.
constexpr double kAllocationWarmUp = 5.0;

void BM_Match(benchmark::State& state) {
    for (auto _ : state) {
        sl::bench::BenchGame game;
        sl::ApplicationController::modeTypes = sl::GameTypes::Multiplayer;
        game.engine.loadSceneNow(kGameplayScene);
        sl::Autoplay bot(game.engine);
        std::vector<double> steps;
        steps.reserve(static_cast<std::size_t>(kLongestMatch / kFrame) + 1);
        std::size_t allocations = 0;
        std::size_t allocatingFrames = 0;
        std::size_t countedFrames = 0;
        const auto ended = [&] { return game.engine.time().timeScale == 0.0f; };
        while (!ended() && game.engine.time().unscaledTime < kLongestMatch) {
            const bool counted = game.engine.time().unscaledTime >= kAllocationWarmUp;
            const std::size_t allocatedBefore = sl::bench::allocationCount();
            bot.drive();
            const auto start = std::chrono::steady_clock::now();
            game.engine.step(kFrame);
            steps.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!counted) continue;
            const std::size_t allocated = sl::bench::allocationCount() - allocatedBefore;
            allocations += allocated;
            allocatingFrames += allocated > 0;
            ++countedFrames;
        }
        if (!ended()) state.SkipWithError("the match reached no result");
        std::sort(steps.begin(), steps.end());
        double total = 0.0;
        for (double ms : steps)
            total += ms;
        state.counters["match_s"] = game.engine.time().gameTime;
        state.counters["blue_kills"] = sl::TeamDeathManager::enemyDeathCount;
        state.counters["red_kills"] = sl::TeamDeathManager::playerDeathCount;
        state.counters["frames"] = static_cast<double>(steps.size());
        state.counters["step_ms_mean"] = total / static_cast<double>(steps.size());
        state.counters["step_ms_p95"] = steps[steps.size() * 95 / 100];
        const double perCounted = countedFrames ? 1.0 / static_cast<double>(countedFrames) : 0.0;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) * perCounted;
        state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) * perCounted;
        const sl::GameObject* won = game.engine.find("HUD/Match/Victory");
        state.counters["victory"] = won && won->activeSelf();
    }
    sl::ApplicationController::modeTypes = sl::GameTypes::Campaign;
}
BENCHMARK(BM_Match)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
