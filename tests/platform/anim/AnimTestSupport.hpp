#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/PlatformClasses.hpp"
#include "platform/anim/AnimationClip.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/JsonFile.hpp"
#include "platform/data/PlainReader.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "support/TestFiles.hpp"

namespace sl::test {

/// A headless engine with the platform classes, stepped at a fixed frame time that sums without
/// rounding (so a clip ends on the frame its length says), and asset
/// libraries that tests fill from clip and controller lists given as text.
class AnimScene : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 64.0;

    AnimScene() {
        registerPlatformClasses(classes_);
        engine_ = std::make_unique<Engine>(classes_, prefs_);
    }

    void loadClipList(const std::string& text) {
        loadAnimationClips(writeTestFile(text, "clips.json"), "content/anim/clips.json", assets_);
    }
    void loadControllerList(const std::string& text) {
        loadAnimatorControllers(writeTestFile(text, "controllers.json"), "content/anim/controllers.json", assets_);
    }
    std::shared_ptr<const AnimationClip> clip(const std::string& name) const {
        return assets_.find<const AnimationClip>(name);
    }

    /// Adds a T to `object` with the fields given as a scene file gives them, then wakes it.
    template <class T>
    T& addAwake(GameObject& object, const Json& fields) {
        object.setActive(false);
        T& behaviour = engine_->addBehaviour<T>(object);
        PlainReader reader("test", classes_, &assets_);
        for (const auto& [name, value] : fields.items())
            behaviour.classInfo().field(name)->read(behaviour, value, reader);
        object.setActive(true);
        return behaviour;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->step(kDt);
    }

    ClassRegistry classes_;
    MemoryPrefStore prefs_;
    AssetShelf assets_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace sl::test
