// Costs of the engine's per-frame work: stepping a scene full of behaviours, and the named-message
// and first-instance lookups that game code leans on.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace {

constexpr sl::Message<float> kNudge{"Nudge"};

class Spinner final : public sl::Behaviour {
public:
    static constexpr std::string_view kClassName = "Spinner";
    static void describe(sl::ClassBuilder<Spinner>& c) { c.op(kNudge, &Spinner::Nudge); }
    void Nudge(float amount) { angle_ += amount; }

protected:
    void update() override { angle_ += static_cast<float>(time().deltaTime); }

private:
    float angle_ = 0.0f;
};

// Stands in for scenery: no per-frame call, so it should cost nothing per frame.
class Prop final : public sl::Behaviour {
public:
    static constexpr std::string_view kClassName = "Prop";
};

struct World {
    sl::ClassRegistry classes;
    sl::MemoryPrefStore prefs;
    std::unique_ptr<sl::Engine> engine;

    explicit World(int objects) {
        sl::registerClass<Spinner>(classes);
        sl::registerClass<Prop>(classes);
        engine = std::make_unique<sl::Engine>(classes, prefs);
        for (int i = 0; i < objects; ++i) {
            sl::GameObject& o = engine->createObject("o" + std::to_string(i));
            if (i % 2 == 0)
                engine->addBehaviour<Spinner>(o);
            else
                engine->addBehaviour<Prop>(o);
        }
        engine->step(1.0 / 60.0);
    }
};

void BM_StepFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.engine->step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_SendMessage(benchmark::State& state) {
    World world(2);
    sl::GameObject* target = world.engine->find("o0");
    for (auto _ : state)
        world.engine->sendMessage(*target, kNudge, 0.5f);
}
BENCHMARK(BM_SendMessage);

void BM_FindFirstInstance(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.engine->findFirst<Spinner>());
}
BENCHMARK(BM_FindFirstInstance)->Arg(1000);

// Bullets, shells and tracers come and go by the hundred: making and destroying many of one class
// should cost the same per object however many there are.
void BM_SpawnAndDestroyMany(benchmark::State& state) {
    World world(0);
    const auto count = static_cast<int>(state.range(0));
    std::vector<sl::GameObject*> made(static_cast<std::size_t>(count));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            made[static_cast<std::size_t>(i)] =
                &world.engine->addBehaviour<Spinner>(world.engine->createObject("shell")).gameObject();
        world.engine->step(1.0 / 60.0);
        for (sl::GameObject* o : made)
            world.engine->destroy(*o);
        world.engine->step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SpawnAndDestroyMany)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
