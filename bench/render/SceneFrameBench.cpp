// The game's own gameplay frames at 1280×720 on SDL's offscreen driver, from the player's view with
// the HUD over them: the team deathmatch in the arena with its seven agents, and the campaign level
// with the most enemies, both played by the autoplay bot. Each frame is the engine's step, the UI
// and the drawing up to the last pixel; reported as mean and 95th percentile with the draw calls
// and triangles of a frame on average. With STRIKELINE_BENCH_PICTURES naming a folder, the middle
// measured frame of each scene is written there as a PNG, so a change to drawing can be checked
// for its look against the frame before it (the fixed step plays the same fight each run).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "BenchGame.hpp"
#include "flow/ApplicationController.hpp"
#include "flow/ProfileKeys.hpp"
#include "modes/LevelsController.hpp"
#include "modes/autoplay/Autoplay.hpp"
#include "platform/render/FramePixels.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

constexpr int kGameplayScene = 2;
constexpr double kFrame = 1.0 / 60.0;
// Long enough for the start fade to end and the fight to start before frames are measured.
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 600;

// Made before the engine, so that it outlives every render component.
struct RenderWorldFirst {
    sl::RenderWorld world;
};

/// The game with a render world and its UI, the way the windowed run has them.
struct DrawnGame : RenderWorldFirst, sl::bench::BenchGame {
    std::optional<sl::UiSystem> ui;

    DrawnGame() {
        engine.provide(&world);
        ui.emplace(engine);
        engine.provide(&*ui);
    }
};

// The campaign level with the most enemies.
int heaviestCampaignLevel() {
    DrawnGame game;
    sl::ApplicationController::modeTypes = sl::GameTypes::Campaign;
    game.engine.loadSceneNow(kGameplayScene);
    const sl::LevelsController* levels = sl::LevelsController::Instance();
    if (!levels || levels->levelData.empty()) return 1;
    std::size_t heaviest = 0;
    for (std::size_t i = 1; i < levels->levelData.size(); ++i)
        if (levels->levelData[i].enemiesType.size() > levels->levelData[heaviest].enemiesType.size()) heaviest = i;
    return static_cast<int>(heaviest) + 1;
}

void writePicture(benchmark::State& state, const char* scene, glm::ivec2 size) {
    const char* folder = std::getenv("STRIKELINE_BENCH_PICTURES");
    if (!folder || !*folder) return;
    const std::string why =
        sl::writePng(std::string(folder) + "/" + scene + ".png", sl::readFramebuffer(size.x, size.y));
    if (!why.empty()) state.SkipWithError(why.c_str());
}

double mean(const std::vector<double>& values) {
    double total = 0.0;
    for (double v : values)
        total += v;
    return total / static_cast<double>(values.size());
}

double percentile(std::vector<double> values, int percent) {
    std::sort(values.begin(), values.end());
    return values[values.size() * static_cast<std::size_t>(percent) / 100];
}

void measureFrames(benchmark::State& state, sl::GameTypes mode, int level, const char* scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::optional<sl::Window> window;
    try {
        window.emplace(sl::WindowDef{"bench", 1280, 720, false, false, 0, ""});
    } catch (const sl::WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        DrawnGame game;
        sl::Renderer renderer(game.world);
        sl::ApplicationController::modeTypes = mode;
        sl::profile::set(game.prefs, sl::profile::Level, level);
        game.engine.loadSceneNow(kGameplayScene);
        sl::Autoplay bot(game.engine);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            bot.drive();
            game.engine.step(kFrame);
        }
        const glm::ivec2 size = window->drawableSize();
        sl::UiDrawList hud;
        std::vector<double> frames;
        std::vector<double> draws;
        double drawCalls = 0.0;
        double triangles = 0.0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            bot.drive();
            game.engine.step(kFrame);
            const auto drawStart = std::chrono::steady_clock::now();
            game.ui->setViewport(sl::Vec2(size));
            game.ui->build(hud);
            renderer.render(size.x, size.y, hud);
            // Software GL draws lazily: wait for the pixels so the time is the frame's real cost.
            glFinish();
            const auto end = std::chrono::steady_clock::now();
            if (i == kMeasuredFrames / 2) writePicture(state, scene, size);
            frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            draws.push_back(std::chrono::duration<double, std::milli>(end - drawStart).count());
            window->present();
            drawCalls += static_cast<double>(renderer.lastFrame().drawCalls);
            triangles += static_cast<double>(renderer.lastFrame().triangles);
        }
        state.counters["frame_ms_mean"] = mean(frames);
        state.counters["frame_ms_p95"] = percentile(frames, 95);
        state.counters["draw_ms_mean"] = mean(draws);
        state.counters["draw_ms_p95"] = percentile(draws, 95);
        state.counters["drawCalls"] = drawCalls / kMeasuredFrames;
        state.counters["triangles"] = triangles / kMeasuredFrames;
    }
    sl::ApplicationController::modeTypes = sl::GameTypes::Campaign;
}

void BM_DeathmatchFrame720p(benchmark::State& state) {
    measureFrames(state, sl::GameTypes::Multiplayer, 1, "deathmatch");
}
BENCHMARK(BM_DeathmatchFrame720p)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_HeaviestCampaignFrame720p(benchmark::State& state) {
    const int level = heaviestCampaignLevel();
    measureFrames(state, sl::GameTypes::Campaign, level, "heaviest_campaign");
    state.counters["level"] = level;
}
BENCHMARK(BM_HeaviestCampaignFrame720p)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
