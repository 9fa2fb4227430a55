// Costs of the game's sound: making every clip from its recipe at start-up (the budget is well
// under 100 ms in an optimised build), and the audio system's work each frame.

#include <benchmark/benchmark.h>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/ClipBank.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace {

// The shelf is local to this function, so the returned shared pointers are what keep the clips
// alive for the caller.
std::vector<std::shared_ptr<const sl::AudioClip>> gameClips() {
    sl::AssetShelf assets;
    sl::loadClips(STRIKELINE_CONTENT_DIR "/audio/clips.json", "content/audio/clips.json", assets);
    const sl::ClipLibrary& library = assets.library<const sl::AudioClip>();
    std::vector<std::shared_ptr<const sl::AudioClip>> clips;
    for (const std::string& name : library.names())
        clips.push_back(library.find(name));
    return clips;
}

// Reading the clip records stays outside the timed loop. Each pass builds its own bank, so nothing
// a bank holds carries over from the pass before.
void BM_SynthesizeEveryGameClip(benchmark::State& state) {
    const auto clips = gameClips();
    std::size_t samples = 0;
    for (auto _ : state) {
        sl::ClipBank bank("content/audio/clips.json");
        // Reset each pass, so the counter reports the samples of one full synthesis and not a sum
        // that grows with the iterations.
        samples = 0;
        for (const auto& clip : clips)
            samples += bank.synthesize(clip)->samples.size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["clips"] = static_cast<double>(clips.size());
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesizeEveryGameClip)->Unit(benchmark::kMillisecond);

// The program's call after each frame, with `range(0)` looping 3D sources on a loopback device.
void BM_AudioSystemUpdate(benchmark::State& state) {
    sl::Log::setConsoleLevel(sl::LogLevel::Warning);
    sl::ClassRegistry classes;
    sl::registerClass<sl::AudioSource>(classes);
    sl::MemoryPrefStore prefs;
    sl::Engine engine(classes, prefs);
    auto audio = sl::AudioSystem::loopback(44100);
    if (!audio->hasDevice()) {
        state.SkipWithError("OpenAL has no loopback device");
        return;
    }
    engine.provide(audio.get());
    auto clip = std::make_shared<sl::AudioClip>();
    clip->name = "hum";
    clip->length = 1.0;
    // The recipe's seconds match the length set above. At 110 Hz, one second holds 110 whole
    // periods, so the loop joins without a jump in the wave.
    clip->recipe = {{"seconds", 1.0}, {"loop", true}, {"layers", {{{"wave", "saw"}, {"frequency", 110}}}}};
    for (int i = 0; i < state.range(0); ++i) {
        sl::GameObject& o = engine.createObject("Source" + std::to_string(i));
        // Rows of ten, one unit apart: source 31 sits at x 1, z 3, from the remainder and the
        // integer quotient.
        o.setLocalPosition({static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)});
        auto& s = engine.addBehaviour<sl::AudioSource>(o);
        s.setClip(clip);
        s.setLoop(true);
        s.setSpatialBlend(1.0f);
        s.play();
    }
    // One untimed frame with the sources in place; the loop then times the audio update alone.
    engine.step(1.0 / 60.0);
    for (auto _ : state)
        audio->update(engine);
    // Locals are destroyed in reverse order, the audio system before the engine, so the engine
    // must drop its pointer first.
    engine.provide<sl::AudioSystem>(nullptr);
}
BENCHMARK(BM_AudioSystemUpdate)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
