#pragma once

#include "GameAssets.hpp"
#include "GameClasses.hpp"
#include "platform/PlatformAssets.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl::bench {

/// The game's real content and classes on a headless engine with a profile kept in memory, its
/// log cut to warnings so a benchmark prints only its numbers. Benchmarks that need a render
/// world provide it on `engine` before they load a scene.
struct BenchGame {
    ClassRegistry classes;
    MemoryPrefStore prefs;
    ContentLibrary content{STRIKELINE_CONTENT_DIR, registered(classes)};
    Engine engine{classes, prefs, &content};
    PhysicsSystem physics{engine, PhysicsSystem::loadLayers(content.root())};

    BenchGame() {
        Log::setConsoleLevel(LogLevel::Warning);
        loadPlatformAssets(content);
        loadGameAssets(content);
    }

private:
    static ClassRegistry& registered(ClassRegistry& registry) {
        registerAllClasses(registry);
        return registry;
    }
};

}  // namespace sl::bench
