// The whole game in a real window at 1280×720, frame by frame as a player gets it: window events
// and input, the engine step (physics, agents, game behaviours, sound), drawing the world and the
// HUD, and the buffer swap. The autoplay bot plays a team deathmatch in the arena, and the
// campaign level with the most enemies, at 1/60 s a frame; after a warm-up the frames are timed
// and reported as percentiles of the whole frame with the step's and the drawing's shares.
// "Uncapped" draws as fast as it can. The practice range, whose frames fit in 1/60 s, is played
// uncapped and "Paced" by the game's 60 Hz frame cap, as play without vsync is, for the frames
// shown per second.
//
// On SDL's offscreen driver unless SDL_VIDEODRIVER names another (x11 under Xvfb).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "BenchGame.hpp"
#include "ColliderPresses.hpp"
#include "GameSystems.hpp"
#include "WindowedRun.hpp"
#include "flow/ApplicationController.hpp"
#include "flow/ProfileKeys.hpp"
#include "modes/LevelsController.hpp"
#include "modes/autoplay/Autoplay.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

constexpr int kGameplayScene = 2;
constexpr double kFrame = 1.0 / 60.0;
// Long enough for the teams to meet and the first wave to wake and close in.
constexpr int kWarmUpFrames = 300;
constexpr int kTimedFrames = 600;
// A level waits for its navmesh; one that never gets one fails here.
constexpr int kLongestNavmeshWait = 3600;
constexpr int kPacedHz = 60;

// The navmesh cache of the runs, in a folder of their own rather than the player's.
void useBenchCache() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "strikeline-game-bench";
    setenv("XDG_CACHE_HOME", folder.c_str(), 1);
}

// The systems of a windowed run, with the bot's hand on the player's inputs before every step.
class BotHooks final : public sl::FrameHooks {
public:
    BotHooks(sl::GameSystems& systems, sl::Autoplay& bot) : systems_(systems), bot_(bot) {}
    void handleEvent(const SDL_Event& event) override { systems_.handleEvent(event); }
    void beforeStep(double dt) override {
        systems_.beforeStep(dt);
        bot_.drive();
    }
    void afterStep() override { systems_.afterStep(); }
    void buildUi(sl::UiDrawList& ui, sl::Vec2 size) override { systems_.buildUi(ui, size); }
    void afterDraw(glm::ivec2 size) override { systems_.afterDraw(size); }

private:
    sl::GameSystems& systems_;
    sl::Autoplay& bot_;
};

// The game as the program wires it for a window, with a profile kept in memory and no sound
// device. The audio system comes first so that it outlives every source of the scene.
struct WindowedGame {
    sl::AudioSystem audio{{.headless = true}};
    sl::bench::BenchGame game;
    sl::RenderWorld world;
    sl::UiSystem ui{game.engine};
    sl::ColliderPresses presses{game.engine};
    sl::InputSystem input{sl::readInputMap(game.content.root() / "input.json", game.content.displayName("input.json"))};
    std::optional<sl::WindowedRun> run;
    std::optional<sl::GameSystems> systems;

    explicit WindowedGame(int frameCapHz) {
        game.engine.provide(&world);
        game.engine.provide(&audio);
        game.engine.provide(&ui);
        game.engine.provide(&presses);
        game.engine.provide(&input);
        sl::profile::set(game.prefs, sl::profile::VSync, false);
        run.emplace(game.engine, world, sl::WindowDef{"bench", 1280, 720, false, false, frameCapHz, ""});
        input.attachWindow(run->window().sdlWindow());
        systems.emplace(game.engine, run->window(), run->renderer(), input, ui, audio, presses);
    }
};

// The campaign level with the most enemies.
int heaviestCampaignLevel(sl::bench::BenchGame& game) {
    sl::ApplicationController::modeTypes = sl::GameTypes::Campaign;
    game.engine.loadSceneNow(kGameplayScene);
    const sl::LevelsController* levels = sl::LevelsController::Instance();
    if (!levels || levels->levelData.empty()) throw std::runtime_error("the campaign has no levels");
    std::size_t heaviest = 0;
    for (std::size_t i = 1; i < levels->levelData.size(); ++i)
        if (levels->levelData[i].enemiesType.size() > levels->levelData[heaviest].enemiesType.size()) heaviest = i;
    return static_cast<int>(heaviest) + 1;
}

double percentile(const std::vector<double>& sorted, int percent) {
    return sorted[std::min(sorted.size() - 1, sorted.size() * static_cast<std::size_t>(percent) / 100)];
}

// Plays `frames` frames and reports them; false when the window closed under the run.
bool timeFrames(benchmark::State& state, sl::WindowedRun& run, int frames) {
    std::vector<double> totals;
    totals.reserve(static_cast<std::size_t>(frames));
    sl::FrameTimes sum;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        const std::optional<sl::FrameTimes> times = run.runFrame(kFrame);
        if (!times) return false;
        sum.input += times->input;
        sum.step += times->step;
        sum.draw += times->draw;
        sum.present += times->present;
        totals.push_back(times->total() * 1e3);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(totals.begin(), totals.end());
    state.counters["fps"] = frames / seconds;
    state.counters["frame_ms_p50"] = percentile(totals, 50);
    state.counters["frame_ms_p95"] = percentile(totals, 95);
    state.counters["frame_ms_p99"] = percentile(totals, 99);
    state.counters["frame_ms_max"] = totals.back();
    state.counters["input_pct"] = 100.0 * sum.input / sum.total();
    state.counters["step_pct"] = 100.0 * sum.step / sum.total();
    state.counters["draw_pct"] = 100.0 * sum.draw / sum.total();
    state.counters["present_pct"] = 100.0 * sum.present / sum.total();
    state.counters["triangles"] = static_cast<double>(run.renderer().lastFrame().triangles);
    return true;
}

// Opens the window, starts the play that `begin` sets up with the bot at the controls, warms up
// and times the frames.
void playWindowed(benchmark::State& state, int frameCapHz, const std::function<void(WindowedGame&)>& begin) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    useBenchCache();
    for (auto _ : state) {
        std::optional<WindowedGame> windowed;
        try {
            windowed.emplace(frameCapHz);
        } catch (const sl::WindowError& e) {
            state.SkipWithError(e.what());
            return;
        }
        begin(*windowed);
        sl::Autoplay bot(windowed->game.engine);
        BotHooks hooks(*windowed->systems, bot);
        windowed->run->setHooks(&hooks);
        for (int i = 0; i < kWarmUpFrames; ++i)
            windowed->run->runFrame(kFrame);
        if (!timeFrames(state, *windowed->run, kTimedFrames)) state.SkipWithError("the window closed");
        windowed->run->setHooks(nullptr);
    }
    sl::ApplicationController::modeTypes = sl::GameTypes::Campaign;
}

void startDeathmatch(WindowedGame& windowed) {
    sl::ApplicationController::modeTypes = sl::GameTypes::Multiplayer;
    windowed.game.engine.loadSceneNow(kGameplayScene);
}

void startPracticeRange(WindowedGame& windowed) {
    sl::ApplicationController::modeTypes = sl::GameTypes::Campaign;
    sl::profile::set(windowed.game.prefs, sl::profile::Level, 0);
    windowed.game.engine.loadSceneNow(kGameplayScene);
}

void startHeaviestLevel(WindowedGame& windowed) {
    sl::bench::BenchGame& game = windowed.game;
    sl::profile::set(game.prefs, sl::profile::Level, heaviestCampaignLevel(game));
    game.engine.loadSceneNow(kGameplayScene);
    // The level starts once its navmesh is built or read from the cache.
    for (int i = 0; i < kLongestNavmeshWait; ++i) {
        windowed.run->runFrame(kFrame);
        if (sl::NavSurface* surface = sl::NavSurface::Instance(); surface && surface->ready()) return;
    }
    throw std::runtime_error("the level never got its navmesh");
}

void BM_DeathmatchUncapped(benchmark::State& state) {
    playWindowed(state, 0, startDeathmatch);
}
BENCHMARK(BM_DeathmatchUncapped)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_HeaviestLevelUncapped(benchmark::State& state) {
    playWindowed(state, 0, startHeaviestLevel);
}
BENCHMARK(BM_HeaviestLevelUncapped)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_RangeUncapped(benchmark::State& state) {
    playWindowed(state, 0, startPracticeRange);
}
BENCHMARK(BM_RangeUncapped)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_RangePaced(benchmark::State& state) {
    playWindowed(state, kPacedHz, startPracticeRange);
}
BENCHMARK(BM_RangePaced)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
