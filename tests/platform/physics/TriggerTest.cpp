// Trigger volumes: enter once, quiet while inside, exit on leaving or when either side goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestSupport.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace sl::test {
namespace {

// Notes the trigger calls its object receives, as "Receiver.enter:Other", and whether one came
// while the engine was not calling into behaviours (a scene load from it would run at once).
class TriggerLog final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "TriggerLog";
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    static inline std::vector<std::string> calls;
    static inline bool heardOutsideACall = false;

private:
    void note(const char* what, const Collider& other) {
        calls.push_back(gameObject().name() + "." + what + ":" + other.gameObject().name());
        heardOutsideACall = heardOutsideACall || !engine().dispatching();
    }
};

// Deactivates `target` when its object hears of an enter, as a pickup hides itself.
class HideOnEnter final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "HideOnEnter";
    void onTriggerEnter(Collider&) override {
        if (GameObject* o = target.get()) o->setActive(false);
    }
    ObjectRef target;
};

using Calls = std::vector<std::string>;

const Calls kEnter{"Zone.enter:Visitor", "Visitor.enter:Zone"};
const Calls kExit{"Zone.exit:Visitor", "Visitor.exit:Zone"};

// A layer kept apart from the default one.
constexpr int kApartLayer = 12;

PhysicsLayers apartLayers() {
    PhysicsLayers layers;
    layers.setCollides(0, kApartLayer, false);
    return layers;
}

class TriggerTest : public PhysicsTest {
protected:
    // A 2 m trigger box at the origin and a 1 m kinematic box, the visitor, at `visitorAt`.
    TriggerTest() : PhysicsTest(apartLayers()) {
        registerClass<TriggerLog>(classes_);
        registerClass<HideOnEnter>(classes_);
        TriggerLog::calls.clear();
        TriggerLog::heardOutsideACall = false;
        arrange(kOutside);
    }
    /// A fresh zone and visitor in place of the old ones, the visitor at `visitorAt`.
    void rearrange(const Vec3& visitorAt) {
        for (const char* name : {"Zone", "Visitor"})
            if (GameObject* o = engine_.find(name)) engine_.destroy(*o);
        frames(1);
        arrange(visitorAt);
    }
    void arrange(const Vec3& visitorAt) {
        GameObject& zone = box("Zone", Vec3(0.0f), Vec3(2.0f));
        zone.getComponent<Collider>()->setTrigger(true);
        engine_.addBehaviour<TriggerLog>(zone);
        visitor(box("Visitor", visitorAt, Vec3(1.0f)));
        frames(1);
        TriggerLog::calls.clear();
    }
    void visitor(GameObject& o) {
        engine_.addBehaviour<Rigidbody>(o).setKinematic(true);
        engine_.addBehaviour<TriggerLog>(o);
    }
    GameObject& zone() { return *engine_.find("Zone"); }
    GameObject& visitor() { return *engine_.find("Visitor"); }
    /// The calls since the last look.
    Calls taken() { return std::exchange(TriggerLog::calls, {}); }

    static constexpr Vec3 kOutside{5.0f, 0.0f, 0.0f};
    static constexpr Vec3 kInside{0.5f, 0.0f, 0.0f};
};

TEST_F(TriggerTest, EnterOnceStayQuietExitOnceOnLeaving) {
    frames(3);
    EXPECT_EQ(taken(), Calls{}) << "apart";
    visitor().setPosition(kInside);
    frames(1);
    EXPECT_EQ(taken(), kEnter);
    // Moving about inside, and both colliders being rebuilt, keep the touch as it is.
    for (int i = 0; i < 5; ++i) {
        visitor().setPosition(kInside + Vec3(0.0f, 0.1f * static_cast<float>(i), 0.0f));
        frames(1);
    }
    visitor().getComponent<BoxCollider>()->setSize(Vec3(0.8f));
    zone().getComponent<BoxCollider>()->setSize(Vec3(2.5f));
    frames(2);
    EXPECT_EQ(taken(), Calls{}) << "while inside";
    visitor().setPosition(kOutside);
    frames(3);
    EXPECT_EQ(taken(), kExit);
}

TEST_F(TriggerTest, TheTouchEndsAtOnceWhenEitherSideGoes) {
    enum class End { Deactivate, Destroy, DisableCollider };
    const char* const how[] = {"deactivated", "destroyed", "collider disabled"};
    struct Case {
        const char* side;
        End end;
        Calls expected;  ///< the side that goes hears nothing; a disabled collider's object still does
    };
    const Case cases[] = {
        {"Visitor", End::Deactivate, {"Zone.exit:Visitor"}},
        {"Zone", End::Deactivate, {"Visitor.exit:Zone"}},
        {"Visitor", End::Destroy, {"Zone.exit:Visitor"}},
        {"Zone", End::Destroy, {"Visitor.exit:Zone"}},
        {"Visitor", End::DisableCollider, kExit},
        {"Zone", End::DisableCollider, kExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + how[static_cast<int>(c.end)]);
        rearrange(kInside);

        GameObject& going = *engine_.find(c.side);
        switch (c.end) {
            case End::Deactivate: going.setActive(false); break;
            case End::Destroy:
                engine_.destroy(going);
                frames(1);  // destruction waits for the end of the frame
                break;
            case End::DisableCollider: going.getComponent<Collider>()->setEnabled(false); break;
        }
        EXPECT_EQ(taken(), c.expected);
        frames(3);
        EXPECT_EQ(taken(), Calls{}) << "nothing more, and no touch of a freed collider";
    }
}

TEST_F(TriggerTest, ATouchEndedInsideItsEnterIsHeardAfterTheEnterOnBothSides) {
    struct Case {
        const char* what;
        const char* hider;
        const char* hidden;
        Calls expected;
    };
    const Case cases[] = {
        {"the zone hides itself, as a pickup",
         "Zone",
         "Zone",
         {"Zone.enter:Visitor", "Visitor.enter:Zone", "Visitor.exit:Zone"}},
        {"the visitor hides itself",
         "Visitor",
         "Visitor",
         {"Zone.enter:Visitor", "Visitor.enter:Zone", "Zone.exit:Visitor"}},
        {"the zone hides the visitor before it hears", "Zone", "Visitor", {"Zone.enter:Visitor", "Zone.exit:Visitor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rearrange(kOutside);
        engine_.addBehaviour<HideOnEnter>(*engine_.find(c.hider)).target = engine_.find(c.hidden)->ref();
        visitor().setPosition(kInside);
        frames(1);
        EXPECT_EQ(taken(), c.expected);
        frames(2);
        EXPECT_EQ(taken(), Calls{});
    }
}

TEST_F(TriggerTest, ANoticeBetweenFramesIsACallIntoBehavioursSoASceneLoadFromItWaits) {
    visitor().setPosition(kInside);
    frames(1);
    // As a scenario step would, between frames.
    visitor().setActive(false);
    EXPECT_EQ(taken(), (Calls{"Zone.enter:Visitor", "Visitor.enter:Zone", "Zone.exit:Visitor"}));
    EXPECT_FALSE(TriggerLog::heardOutsideACall);
}

TEST_F(TriggerTest, BackInTheWorldMeansAFreshEnter) {
    visitor().setPosition(kInside);
    frames(1);
    visitor().setActive(false);
    taken();
    visitor().setActive(true);
    frames(1);
    EXPECT_EQ(taken(), kEnter);
}

TEST_F(TriggerTest, PairsThatNeverTouch) {
    struct Case {
        const char* what;
        void (*arrange)(GameObject& visitor);
    };
    const Case cases[] = {
        {"a static collider", [](GameObject& v) { v.getComponent<Rigidbody>()->setEnabled(false); }},
        {"another trigger", [](GameObject& v) { v.getComponent<Collider>()->setTrigger(true); }},
        {"on a layer apart from the zone's", [](GameObject& v) { v.setLayer(kApartLayer); }},
    };
    // Side by side inside the zone, apart from each other.
    float x = -0.6f;
    for (const Case& c : cases) {
        GameObject& v = box(c.what, {x, 0.0f, 0.0f}, Vec3(0.4f));
        visitor(v);
        c.arrange(v);
        x += 0.6f;
    }
    frames(2);
    EXPECT_EQ(taken(), Calls{});
}

}  // namespace
}  // namespace sl::test
