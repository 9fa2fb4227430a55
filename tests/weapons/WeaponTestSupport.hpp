#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "GameClasses.hpp"
#include "flow/GameMessages.hpp"
#include "platform/anim/AnimationClip.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/data/PlainReader.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "support/TestFiles.hpp"

namespace sl::test {

/// Adds up the "Damage" its object is sent.
class DamageTaker final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "DamageTaker";
    static void describe(ClassBuilder<DamageTaker>& c) { c.op(messages::Damage, &DamageTaker::Damage); }
    void Damage(float amount) {
        total += amount;
        ++hits;
    }
    float total = 0.0f;
    int hits = 0;
};

/// A template built by code, so a test names exactly the parts a behaviour uses.
class CodeTemplate final : public ObjectTemplate {
public:
    using Build = std::function<void(Engine&, GameObject&)>;
    CodeTemplate(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}
    const std::string& name() const override { return name_; }
    GameObject& copyHeld(Engine& engine, GameObject* parent) const override {
        GameObject& copy = engine.createHeldObject(name_, parent, parent ? *parent->scene() : engine.activeScene());
        if (build_) build_(engine, copy);
        return copy;
    }

private:
    std::string name_;
    Build build_;
};

/// The game's classes on a headless engine with a physics world and the shipped layers, stepped
/// at a fixed frame time.
class WeaponTest : public ::testing::Test {
protected:
    static constexpr double kDt = 0.02;

    WeaponTest()
        : engine_(registered(classes_), prefs_), physics_(engine_, PhysicsSystem::loadLayers(STRIKELINE_CONTENT_DIR)) {}

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.step(kDt);
    }
    /// Runs frames for `s` seconds of real time.
    void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }

    /// A box of `size` centred at `position` on `layer`.
    GameObject& box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f), int layer = 0,
                    GameObject* parent = nullptr) {
        GameObject& o = engine_.createObject(name, parent);
        o.setLayer(layer);
        o.setPosition(position);
        engine_.addBehaviour<BoxCollider>(o).setSize(size);
        return o;
    }
    /// Reads the clip list `text` (as content/anim/clips.json gives it) for `addAwake`.
    void loadClips(const std::string& text) {
        loadAnimationClips(writeTestFile(text, "clips.json"), "content/anim/clips.json", assets_);
    }
    /// Adds a T to `object` with the fields given as a scene file gives them, then wakes it.
    template <class T>
    T& addAwake(GameObject& object, const Json& fields) {
        object.setActive(false);
        T& behaviour = engine_.addBehaviour<T>(object);
        PlainReader reader("test", classes_, &assets_);
        for (const auto& [name, value] : fields.items())
            behaviour.classInfo().field(name)->read(behaviour, value, reader);
        object.setActive(true);
        return behaviour;
    }
    /// A template that makes an empty object called `name` (a stand-in for an effect).
    static std::shared_ptr<const ObjectTemplate> marker(const std::string& name) {
        return std::make_shared<CodeTemplate>(name, nullptr);
    }

    ClassRegistry classes_;
    MemoryPrefStore prefs_;
    AssetShelf assets_;
    Engine engine_;
    PhysicsSystem physics_;

private:
    static ClassRegistry& registered(ClassRegistry& classes) {
        registerAllClasses(classes);
        registerClass<DamageTaker>(classes);
        return classes;
    }
};

}  // namespace sl::test
