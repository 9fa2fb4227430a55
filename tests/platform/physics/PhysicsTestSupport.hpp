#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformClasses.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl::test {

/// The layer the tests put enemies on, away from the default layer 0.
constexpr int kEnemyLayer = 9;

/// Notes the presses its object receives, as "Name.start" and "Name.end".
class PressLog final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "PressLog";
    void onPressStart() override { calls.push_back(gameObject().name() + ".start"); }
    void onPressEnd() override { calls.push_back(gameObject().name() + ".end"); }
    static inline std::vector<std::string> calls;
};

/// A headless engine with a physics world installed, and short ways to build level geometry.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr double kDt = 0.02;

    explicit PhysicsTest(PhysicsLayers layers = {})
        : engine_(registered(classes_), prefs_), physics_(engine_, std::move(layers)) {}

    PhysicsWorld& world() { return physics_.world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.step(kDt);
    }

    /// A box of `size` centred at `position`, turned by `euler` degrees, on `layer`.
    GameObject& box(const std::string& name, const Vec3& position, const Vec3& size, const Vec3& euler = Vec3(0.0f),
                    int layer = 0) {
        GameObject& o = engine_.createObject(name);
        o.setLayer(layer);
        o.setPosition(position);
        o.setEulerAngles(euler);
        engine_.addBehaviour<BoxCollider>(o).setSize(size);
        return o;
    }
    /// A flat floor whose top is at height `top`.
    GameObject& floor(float top = 0.0f) { return box("Floor", {0.0f, top - 0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

    /// A standing capsule, 2 high and 0.5 in radius, whose bottom is at `feet`.
    CharacterController& walker(const Vec3& feet, int layer = 0) {
        GameObject& o = engine_.createObject("Walker");
        o.setLayer(layer);
        o.setPosition(feet);
        auto& c = engine_.addBehaviour<CharacterController>(o);
        c.setCenter({0.0f, 1.0f, 0.0f});
        return c;
    }
    /// Calls `Move(step)` `times` times, one frame each.
    void walk(CharacterController& c, const Vec3& step, int times) {
        for (int i = 0; i < times; ++i) {
            frames(1);
            c.Move(step);
        }
    }

    ClassRegistry classes_;
    MemoryPrefStore prefs_;
    Engine engine_;
    PhysicsSystem physics_;

private:
    static ClassRegistry& registered(ClassRegistry& classes) {
        registerPlatformClasses(classes);
        return classes;
    }
};

}  // namespace sl::test
