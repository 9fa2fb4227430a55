/*
 * Builds the game's classes, content, assets and engine as one bundle, Parts, which GameRig owns
 * and hands out by reference. Members are constructed in the order they are declared, whatever the
 * initializer list says, so registration comes first, then content, assets, and the engine with
 * the services made from it. The constructor body provides the services last, once they all exist.
 */
#include "GameRig.hpp"

#include "ColliderPresses.hpp"
#include "GameAssets.hpp"
#include "GameClasses.hpp"
#include "platform/PlatformAssets.hpp"
#include "platform/analytics/Analytics.hpp"
#include "platform/analytics/MemorySink.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/os/LocalClock.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/UiSystem.hpp"

namespace sl::fuzz {

// Declared in the order main makes them, so that each outlives what uses it.
struct GameRig::Parts {
    explicit Parts(const std::filesystem::path& root)
        : content(root, classes),
          audio({.headless = true, .clipListFile = content.displayName("audio/clips.json")}),
          engine(classes, prefs, &content, 1),
          physics(engine, PhysicsSystem::loadLayers(root)),
          ui(engine),
          presses(engine) {
        engine.provide(&localClock);
        engine.provide(&renderWorld);
        engine.provide(&audio);
        engine.provide(&analytics);
        engine.provide(&ui);
        engine.provide(&presses);
    }

    static bool registerClasses(ClassRegistry& registry) {
        registerAllClasses(registry);
        return true;
    }

    ClassRegistry classes;
    // A member only so that its initializer runs at this point: the classes are registered before
    // content is built from the registry.
    bool classesRegistered = registerClasses(classes);
    MemoryPrefStore prefs;
    MemorySink events;
    Analytics analytics{events};
    ContentLibrary content;
    // Runs once content exists and before the audio system and the engine are made.
    bool assetsLoaded = loadAssets(content);
    RenderWorld renderWorld;
    AudioSystem audio;
    Engine engine;
    PhysicsSystem physics;
    LocalClock localClock;
    UiSystem ui;
    ColliderPresses presses;

    static bool loadAssets(ContentLibrary& library) {
        loadPlatformAssets(library);
        loadGameAssets(library);
        return true;
    }
};

GameRig::GameRig(const std::filesystem::path& contentRoot) : parts_(std::make_unique<Parts>(contentRoot)) {}
// Defined here, where Parts is complete, as unique_ptr needs to delete it.
GameRig::~GameRig() = default;

Engine& GameRig::engine() {
    return parts_->engine;
}
ContentLibrary& GameRig::content() {
    return parts_->content;
}

}  // namespace sl::fuzz
