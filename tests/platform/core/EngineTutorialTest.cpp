// A walk through the engine in one test: read this first.

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {
namespace {

/// A behaviour turns its object about the up axis; designers set the speed, buttons may stop it.
class Spinner : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Spinner";
    static void describe(ClassBuilder<Spinner>& c) {
        c.field("degreesPerSecond", &Spinner::degreesPerSecond);
        c.op("Stop", &Spinner::stop);
    }
    void stop() { degreesPerSecond = 0.0f; }

    float degreesPerSecond = 90.0f;
    int framesSeen = 0;

protected:
    // The engine calls update once a frame; game time comes from the engine's clock.
    void update() override {
        ++framesSeen;
        const auto angle = static_cast<float>(degreesPerSecond * time().deltaTime);
        gameObject().setLocalRotation(gameObject().localRotation() * quatFromEuler({0.0f, angle, 0.0f}));
    }
};

TEST(EngineTutorial, AnObjectWithABehaviourTurnsFrameByFrameUntilItIsStopped) {
    // 1. Every behaviour class the engine may create is registered once, by name.
    ClassRegistry classes;
    registerClass<Spinner>(classes);

    // 2. The engine needs the classes and a preference store; a test uses one that keeps nothing.
    //    Only one engine exists at a time.
    MemoryPrefStore prefs;
    Engine engine(classes, prefs);

    // 3. Objects are made through the engine, which owns them; behaviours are added to objects.
    GameObject& wheel = engine.createObject("Wheel");
    Spinner& spinner = engine.addBehaviour<Spinner>(wheel);
    const ObjectRef wheelRef = wheel.ref();  // a handle that reads as missing once the object is gone

    // 4. Each step is one frame of the given length; a headless test picks a fixed one.
    for (int frame = 0; frame < 50; ++frame)
        engine.step(0.02);
    EXPECT_EQ(spinner.framesSeen, 50);
    EXPECT_NEAR(engine.time().gameTime, 1.0, 1e-9);
    EXPECT_NEAR(wheel.eulerAngles().y, 90.0f, 1e-3f);  // a second at 90 degrees a second

    // 5. Operations are called by name, as buttons and scripts do.
    EXPECT_TRUE(engine.call(spinner, "Stop"));
    engine.step(0.02);
    EXPECT_NEAR(wheel.eulerAngles().y, 90.0f, 1e-3f);

    // 6. Destruction waits for the end of the frame; afterwards the handle reads as missing.
    engine.destroy(wheel);
    EXPECT_EQ(wheelRef.get(), &wheel);
    engine.step(0.02);
    EXPECT_EQ(wheelRef.get(), nullptr);
    EXPECT_EQ(engine.find("Wheel"), nullptr);
}

}  // namespace
}  // namespace sl
