#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include <string>

#include "GameAssets.hpp"
#include "GameClasses.hpp"
#include "platform/PlatformAssets.hpp"
#include "platform/ai/AgentRoster.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl::test {

/// The game's real content and classes on a headless engine with a fresh in-memory profile,
/// stepped at a fixed frame time, with the services a headless run of the program has.
class GameSceneTest : public ::testing::Test {
protected:
    static constexpr double kDt = 0.02;

    GameSceneTest() : GameSceneTest(STRIKELINE_CONTENT_DIR) {}
    /// The same over the content of `contentDir`, a test's own small fixture.
    explicit GameSceneTest(const std::filesystem::path& contentDir)
        : content_(contentDir, registered(classes_)),
          engine_(classes_, prefs_, &content_),
          physics_(engine_, PhysicsSystem::loadLayers(content_.root())) {
        // The agents' class-wide boards outlive an engine: a new run starts with them empty.
        AgentRoster::clear();
        NoiseBoard::clear();
        loadPlatformAssets(content_);
        loadGameAssets(content_);
    }

    /// Loads scene `buildIndex` and runs its first frame.
    void load(int buildIndex) {
        engine_.loadSceneNow(buildIndex);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.step(kDt);
    }
    /// Runs frames until `s` seconds of real time have passed.
    void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }

    GameObject& object(const std::string& path) {
        GameObject* o = engine_.find(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    template <class T>
    T& the() {
        T* b = engine_.findFirst<T>();
        if (!b) throw std::runtime_error("no active behaviour of the asked class");
        return *b;
    }

    ClassRegistry classes_;
    MemoryPrefStore prefs_;
    ContentLibrary content_;
    Engine engine_;
    PhysicsSystem physics_;

private:
    static const ClassRegistry& registered(ClassRegistry& classes) {
        registerAllClasses(classes);
        return classes;
    }
};

}  // namespace sl::test
