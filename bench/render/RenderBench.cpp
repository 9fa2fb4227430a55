// A gameplay-like frame at 1280×720 on SDL's offscreen driver: a static level of 10k triangles as
// built (about 13k drawn once its light is baked into cells, the chunks behind the eye skipped),
// moving soldiers, a weapon over the world, tracers, smoke and a HUD.

#include <cstdlib>
#include <optional>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/PlatformClasses.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/PlainReader.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/LineEffect.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"

namespace sl {
namespace {

// Builds a repeatable scene in code and times whole frames of it, from the engine step to finished
// pixels. The constructor readies the engine, the render world and the materials before filling
// the scene, since the meshes look up their materials by name. The benchmark then steps the
// engine, renders the world with a fixed list of HUD quads, waits for GL and presents. The window
// has to come first, because the renderer needs its GL context.
class GameplayFrame {
public:
    GameplayFrame() {
        registerPlatformClasses(classes_);
        // Held in an optional so that it can be made after the classes are registered.
        engine_.emplace(classes_, prefs_);
        // Before build(), so the meshes join the render world as they are enabled.
        engine_->provide(&world_);
        loadMaterials(STRIKELINE_CONTENT_DIR "/render/materials.json", "content/render/materials.json", assets_);
        build();
    }

    Engine& engine() { return *engine_; }
    RenderWorld& world() { return world_; }
    UiDrawList& hud() { return hud_; }

private:
    GameObject& mesh(const char* name, MeshShape shape, const char* material, Vec3 position, Vec3 scale, bool isStatic,
                     GameObject* parent = nullptr) {
        GameObject& o = engine_->createObject(name, parent);
        // Inactive while it is set up, so the renderer is first enabled with its shape, material
        // and static flag already in place.
        o.setActive(false);
        o.setLocalPosition(position);
        o.setLocalScale(scale);
        auto& r = engine_->addBehaviour<MeshRenderer>(o);
        r.setMesh(shape);
        r.setMaterial(assets_.find<Material>(material));
        r.setStatic(isStatic);
        o.setActive(true);
        return o;
    }

    void build() {
        Random random(7);
        GameObject& sun = engine_->createObject("Sun");
        sun.setEulerAngles({50, -30, 0});
        engine_->addBehaviour<DirectionalLight>(sun);
        // 36 tiles with centres 10 apart: x from -25 to 25, z from -10 to 40.
        for (int x = -3; x < 3; ++x)
            for (int z = -1; z < 5; ++z)
                mesh("Ground", MeshShape::Plane, "ground", {x * 10.0f + 5, 0, z * 10.0f}, Vec3(1), true);
        // Every third box, from the first, is a wall: 50 walls and 100 crates.
        for (int i = 0; i < 150; ++i)
            mesh("Crate", MeshShape::Box, i % 3 ? "crate" : "wall",
                 {random.range(-25.0f, 25.0f), 0.5f, random.range(2.0f, 45.0f)}, Vec3(random.range(0.8f, 2.0f)), true);
        for (int i = 0; i < 40; ++i)
            mesh("Barrel", MeshShape::Cylinder, "metal", {random.range(-20.0f, 20.0f), 0.6f, random.range(2.0f, 45.0f)},
                 {0.7f, 0.6f, 0.7f}, true);
        for (int i = 0; i < 30; ++i) {
            // Trunk and crown share this point, so each crown sits above its own trunk.
            const Vec3 at{random.range(-30.0f, 30.0f), 0, random.range(10.0f, 50.0f)};
            mesh("Trunk", MeshShape::Cylinder, "path", at + Vec3(0, 1, 0), {0.4f, 1, 0.4f}, true);
            mesh("Crown", MeshShape::Cone, "ground", at + Vec3(0, 3.2f, 0), {2.4f, 1.6f, 2.4f}, true);
        }
        for (int i = 0; i < 15; ++i)
            mesh("Rock", MeshShape::Sphere, "concrete", {random.range(-20.0f, 20.0f), 0.2f, random.range(5.0f, 40.0f)},
                 Vec3(0.8f), true);
        for (int i = 0; i < 8; ++i) {
            GameObject& soldier = engine_->createObject("Soldier");
            soldier.setLocalPosition({random.range(-8.0f, 8.0f), 0, random.range(8.0f, 30.0f)});
            // Parented to the soldier, so these positions are offsets from its feet, and not
            // static, unlike the level around them.
            mesh("Body", MeshShape::Capsule, "soldier_enemy", {0, 0.9f, 0}, {0.6f, 0.45f, 0.6f}, false, &soldier);
            mesh("Head", MeshShape::Sphere, "skin", {0, 1.75f, 0}, Vec3(0.35f), false, &soldier);
        }
        GameObject& eye = engine_->createObject("Player");
        eye.setLocalPosition({0, 1.7f, 0});
        PlainReader reader("bench", classes_);
        auto& main = engine_->addBehaviour<Camera>(eye);
        // The masks split the layers: this camera takes all but layer 8, the weapon camera only
        // layer 8 (1 << 8 = 256). The gun parts must stay on that layer, or the world camera would
        // draw them instead.
        main.classInfo().field("cullingMask")->read(main, ~(1 << 8), reader);
        GameObject& weaponEye = engine_->createObject("WeaponCamera", &eye);
        auto& weapon = engine_->addBehaviour<Camera>(weaponEye);
        weapon.classInfo().field("clearDepthOnly")->read(weapon, true, reader);
        weapon.classInfo().field("depth")->read(weapon, 1, reader);
        weapon.classInfo().field("cullingMask")->read(weapon, 1 << 8, reader);
        for (int i = 0; i < 4; ++i)
            mesh("GunPart", MeshShape::Box, "weapon_standard", {0.25f, -0.22f, 0.9f + 0.1f * i}, {0.08f, 0.1f, 0.3f},
                 false, &eye)
                .setLayer(8);
        GameObject& tracer = engine_->createObject("Tracer");
        engine_->addBehaviour<LineEffect>(tracer).show({0.3f, 1.4f, 1}, {3, 1.5f, 30});
        GameObject& smoke = engine_->createObject("Smoke");
        smoke.setLocalPosition({-3, 0.3f, 14});
        auto& emitter = engine_->addBehaviour<ParticleEmitter>(smoke);
        // One particle per step for half a second spreads their ages: the oldest has been through
        // 30 steps, the newest through one.
        for (int i = 0; i < 30; ++i) {
            emitter.emit();
            engine_->step(1.0 / 60.0);
        }
        // Squares of 25 pixels, 30 apart: the first spans x 20 to 45, the last 1190 to 1215, so
        // the row fits the 1280 pixel width.
        for (int i = 0; i < 40; ++i)
            hud_.quads.push_back({{20.0f + 30 * i, 20}, {45.0f + 30 * i, 45}, {1, 1, 1, 0.8f}});
    }

    ClassRegistry classes_;
    MemoryPrefStore prefs_;
    RenderWorld world_;
    AssetShelf assets_;
    // Declared after the registry, preferences, render world and assets, so it is destroyed before
    // them and its objects never outlive what they use.
    std::optional<Engine> engine_;
    UiDrawList hud_;
};

void BM_GameplayFrame720p(benchmark::State& state) {
    // The last argument, 0, keeps a value already set, so another video driver can be chosen from
    // the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::optional<Window> window;
    try {
        window.emplace(WindowDef{"bench", 1280, 720, false, false, 0, ""});
    } catch (const WindowError& e) {
        // Without a window the benchmark is reported as failed with the reason, and the program
        // goes on.
        state.SkipWithError(e.what());
        return;
    }
    GameplayFrame frame;
    // Declared after the window and the frame, so it is destroyed while the GL context and the
    // render world still exist.
    Renderer renderer(frame.world());
    const glm::ivec2 size = window->drawableSize();
    for (auto _ : state) {
        // Always a sixtieth of a second of game time, however long the frame took, so the
        // simulation advances alike on slow and fast machines.
        frame.engine().step(1.0 / 60.0);
        renderer.render(size.x, size.y, frame.hud());
        // Software GL draws lazily: wait for the pixels so the time is the frame's real cost.
        glFinish();
        window->present();
    }
    // These counts are from the last frame drawn, not an average over the run.
    state.counters["triangles"] = static_cast<double>(renderer.lastFrame().triangles);
    state.counters["drawCalls"] = static_cast<double>(renderer.lastFrame().drawCalls);
}
// Wall time, because drawing done on other threads or spent waiting in glFinish would not show in
// this thread's CPU time.
BENCHMARK(BM_GameplayFrame720p)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace sl

BENCHMARK_MAIN();
