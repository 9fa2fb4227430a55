#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Routine.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl::test {

/// What the test behaviours were told, as "Object.call", in the order it arrived.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

/// Notes every life-cycle call and notice it gets in the journal. A test may hang an action on
/// `start`, `update` or `lateUpdate` to change the scene while the engine walks its lists.
class Recorder : public Behaviour {
public:
    using Action = std::function<void(Recorder&)>;
    static constexpr std::string_view kClassName = "Recorder";

    Action onStartDo;
    Action onUpdateDo;
    Action onLateUpdateDo;

    void onPressStart() override { note("pressStart"); }
    void onPressEnd() override { note("pressEnd"); }
    void onApplicationPause(bool paused) override { note(paused ? "paused" : "resumed"); }

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { noteAndRun("start", onStartDo); }
    void update() override { noteAndRun("update", onUpdateDo); }
    void lateUpdate() override { noteAndRun("lateUpdate", onLateUpdateDo); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* call) { journal().push_back(gameObject().name() + "." + call); }
    void noteAndRun(const char* call, const Action& action) {
        note(call);
        if (action) action(*this);
    }
};

/// The text the journal shows for an operation's argument.
inline std::string describeArg(const OpArg& arg) {
    std::ostringstream out;
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                out << (v ? "true" : "false");
            else if constexpr (std::is_same_v<V, std::string>)
                out << '"' << v << '"';
            else if constexpr (std::is_same_v<V, ObjectRef>)
                out << (v ? v->path() : "null");
            else if constexpr (!std::is_same_v<V, std::monostate>)
                out << v;
        },
        arg);
    return out.str();
}

/// The operations of `Target`, named once for the tests that send or schedule them.
namespace ops {
inline constexpr Message<> Ping{"Ping"};
inline constexpr Message<bool> TakeBool{"TakeBool"};
inline constexpr Message<int> TakeInt{"TakeInt"};
inline constexpr Message<float> TakeFloat{"TakeFloat"};
inline constexpr Message<std::string> TakeText{"TakeText"};
inline constexpr Message<ObjectRef> TakeObject{"TakeObject"};
}  // namespace ops

/// A quiet behaviour with one operation per argument type; each call is noted in the journal as
/// "Object.Op(argument)". It also owns the timed sequences of the tests.
class Target : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Target";
    static void describe(ClassBuilder<Target>& c) {
        c.op(ops::Ping, &Target::ping);
        c.op(ops::TakeBool, &Target::takeBool);
        c.op(ops::TakeInt, &Target::takeInt);
        c.op(ops::TakeFloat, &Target::takeFloat);
        c.op(ops::TakeText, &Target::takeText);
        c.op(ops::TakeObject, &Target::takeObject);
    }

    void ping() { note("Ping", {}); }
    void takeBool(bool v) { note("TakeBool", v); }
    void takeInt(int v) { note("TakeInt", v); }
    void takeFloat(float v) { note("TakeFloat", v); }
    void takeText(const std::string& v) { note("TakeText", v); }
    void takeObject(ObjectRef v) { note("TakeObject", v); }

private:
    void note(const char* op, const OpArg& arg) {
        journal().push_back(gameObject().name() + "." + op + "(" + describeArg(arg) + ")");
    }
};

/// Scenes made by code: each root of a plan gets a recorder, and the objects appear in the first
/// of `steps` build steps. A faulty plan throws `ContentError` in its last step, after its objects
/// exist, so a test sees that a failed load leaves nothing behind.
class ScriptedScenes final : public SceneSource {
public:
    struct Plan {
        std::string name;
        std::vector<std::string> roots;
        int steps = 1;
        bool faulty = false;
    };

    std::vector<Plan> plans;
    std::vector<ObjectRef> built;  ///< every object any build made

    int sceneCount() const override { return static_cast<int>(plans.size()); }
    std::string sceneName(int buildIndex) const override {
        return buildIndex >= 0 && buildIndex < sceneCount() ? plans[static_cast<std::size_t>(buildIndex)].name : "";
    }
    std::unique_ptr<SceneBuild> beginBuild(int buildIndex, Engine& engine, Scene& scene) override {
        return std::make_unique<Build>(plans.at(static_cast<std::size_t>(buildIndex)), engine, scene, built);
    }

private:
    class Build final : public SceneBuild {
    public:
        Build(const Plan& plan, Engine& engine, Scene& scene, std::vector<ObjectRef>& built)
            : plan_(plan), engine_(engine), scene_(scene), built_(built) {}

        float advance() override {
            if (++stepsDone_ == 1) {
                for (const std::string& name : plan_.roots) {
                    GameObject& o = engine_.createHeldObject(name, nullptr, scene_);
                    engine_.addBehaviour<Recorder>(o);
                    built_.push_back(o.ref());
                }
            }
            if (stepsDone_ == plan_.steps && plan_.faulty)
                throw ContentError(Fault::MissingReference, plan_.name + ".json", "/objects/0", "made up for the test");
            return static_cast<float>(stepsDone_) / static_cast<float>(plan_.steps);
        }

    private:
        const Plan& plan_;
        Engine& engine_;
        Scene& scene_;
        std::vector<ObjectRef>& built_;
        int stepsDone_ = 0;
    };
};

/// The test classes, registered once per test.
inline ClassRegistry& registerTestClasses(ClassRegistry& classes) {
    registerClass<Recorder>(classes);
    registerClass<Target>(classes);
    return classes;
}

/// A headless engine with the test classes and scripted scenes (none unless a test adds plans),
/// stepped at a fixed frame time, with an empty journal.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kDt = 0.02;

    EngineTest() : engine_(registerTestClasses(classes_), prefs_, &scenes_) { journal().clear(); }
    ~EngineTest() override { journal().clear(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.step(kDt);
    }
    /// The journal so far, leaving it empty.
    std::vector<std::string> calls() { return std::exchange(journal(), {}); }
    /// A new object called `name` holding a recorder.
    Recorder& recorder(std::string name, GameObject* parent = nullptr) {
        return engine_.addBehaviour<Recorder>(engine_.createObject(std::move(name), parent));
    }
    Target& target(std::string name, GameObject* parent = nullptr) {
        return engine_.addBehaviour<Target>(engine_.createObject(std::move(name), parent));
    }

    ClassRegistry classes_;
    MemoryPrefStore prefs_;
    ScriptedScenes scenes_;
    Engine engine_;
};

using Calls = std::vector<std::string>;

}  // namespace sl::test
