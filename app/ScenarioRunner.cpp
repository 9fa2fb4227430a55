/*
 * Turns a JSON scenario into a list of closures and runs them in order against an engine. The
 * constructor picks a compiler for each step by its key and checks the step's value, so faults of
 * form, unknown classes and unknown templates show before a frame runs. The closures look up
 * objects, services and the display only when their turn comes, and a failed one throws to end the
 * run. Steps share the list of things to inspect, which the next dump uses up, the optional
 * autoplay bot and the log watchers, which are set up during compilation.
 */
#include "ScenarioRunner.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

#include "ColliderPresses.hpp"
#include "RunLimits.hpp"
#include "StateDump.hpp"
#include "modes/autoplay/Autoplay.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/OperationCall.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/PlainReader.hpp"
#include "platform/os/LocalClock.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiSystem.hpp"

namespace sl {
namespace {

// Numbers printed by the inspector are floats: compare them as floats.
constexpr double kNumberTolerance = 1e-4;

// True when every part of `expected` is in `actual`; the first difference goes to `where`.
bool matches(const Json& expected, const Json& actual, const std::string& path, std::string& where) {
    // {"not": v}: anything but v, for a value that must have changed (a pushed crate).
    if (expected.is_object() && expected.size() == 1 && expected.contains("not")) {
        // The inner path is of no use: when the inner value does match, it is the whole {"not": v}
        // that failed.
        std::string ignored;
        // The inner value follows the same rules, tolerance included: {"not": 5} fails for
        // 5.00005.
        if (!matches(expected["not"], actual, path, ignored)) return true;
        where = path;
        return false;
    }
    if (expected.is_object()) {
        if (!actual.is_object()) {
            where = path;
            return false;
        }
        // Only the keys of `expected` are walked, so further keys in `actual` do no harm: {"a": 1}
        // matches {"a": 1, "b": 2}.
        for (const auto& [key, value] : expected.items()) {
            const std::string at = path + "." + key;
            if (!actual.contains(key)) {
                // A null asks for no value: an absent key passes here, and a key that is present
                // must hold null. Other expectations fail on an absent key, {"not": v} among them.
                if (value.is_null()) continue;
                where = at;
                return false;
            }
            if (!matches(value, actual[key], at, where)) return false;
        }
        return true;
    }
    if (expected.is_array()) {
        // Arrays compare whole and in order, unlike objects: [1] does not match [1, 2].
        if (!actual.is_array() || actual.size() != expected.size()) {
            where = path;
            return false;
        }
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!matches(expected[i], actual[i], path + "[" + std::to_string(i) + "]", where)) return false;
        return true;
    }
    // Integers and floats meet here as doubles, so 3 matches 3.00005 but not 3.001.
    if (expected.is_number() && actual.is_number()) {
        if (std::abs(expected.get<double>() - actual.get<double>()) <= kNumberTolerance) return true;
        where = path;
        return false;
    }
    // Left are texts, booleans, null and pairs of different types, such as "1" against 1, which
    // are unequal.
    if (expected == actual) return true;
    where = path;
    return false;
}

// Reads a typed value such as {"int": 3}. The key chooses the alternative of the result, which
// later decides between setInt, setFloat and setString. The code counts on fail not returning: the
// single key is read right after the check without another test.
PrefValue readPrefValue(const Json& j, FieldReader& r) {
    if (!j.is_object() || j.size() != 1) r.fail(Fault::WrongType, "a value is {\"int\"|\"float\"|\"string\": value}");
    // A named iterator: a binding to *items().begin() would outlive the proxy it points into.
    const auto only = j.begin();
    const std::string& type = only.key();
    const Json& value = only.value();
    FieldReader::Scope at(r, type);
    if (type == "int") {
        int i = 0;
        FieldCodec<int>::read(value, i, r);
        return i;
    }
    if (type == "float") {
        float f = 0;
        FieldCodec<float>::read(value, f, r);
        return f;
    }
    if (type == "string") {
        std::string s;
        FieldCodec<std::string>::read(value, s, r);
        return s;
    }
    r.fail(Fault::UnknownField, "a value type is int, float or string, not " + type);
}

// Through the field codecs, so a number that does not fit its type is refused rather than wrapped.
OpArg jsonToArg(const Json& j, FieldReader& r) {
    if (j.is_boolean()) return j.get<bool>();
    // Tested before is_number, which is true for integers as well: 3 becomes an int, 3.0 a float.
    if (j.is_number_integer()) {
        int i = 0;
        FieldCodec<int>::read(j, i, r);
        return i;
    }
    if (j.is_number()) {
        float f = 0;
        FieldCodec<float>::read(j, f, r);
        return f;
    }
    if (j.is_string()) return j.get<std::string>();
    // null, arrays and objects end here.
    r.fail(Fault::WrongType, "an argument is a bool, number or string (an object path), found " + j.dump());
}

// Why `arg` does not fit `operation` of `receiver`, or an empty string; a string fits an operation
// that takes an object, as that object's path.
std::string argumentFault(const ClassInfo& receiver, const OperationInfo& operation, const OpArg& arg) {
    const bool path = operation.argType == ArgType::Object && std::holds_alternative<std::string>(arg);
    if (path || fitArgument(arg, operation.argType)) return {};
    const std::string takes = receiver.name + "." + operation.name + " takes " + argTypeName(operation.argType);
    // A call without an "arg" key gets its own wording, since there is no given type to name.
    if (std::holds_alternative<std::monostate>(arg)) return takes + ", and no argument is given";
    return takes + ", not " + argTypeName(argTypeOf(arg));
}

// Refuses unknown keys, so a misspelt optional key is reported rather than ignored. It does not
// ask for the allowed keys to be present; callers test the ones they need.
void requireKeys(const Json& j, std::initializer_list<const char*> allowed, FieldReader& r) {
    if (!j.is_object()) r.fail(Fault::WrongType, "expected a JSON object, found " + j.dump());
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed)
            known = known || key == a;
        if (!known) {
            FieldReader::Scope at(r, key);
            r.fail(Fault::UnknownField, "\"" + key + "\" is not a key here");
        }
    }
}

// Seconds of game time one step may wait: more than 0 (or 0 too, with `zero`) up to a day.
double readStepSeconds(const Json& j, FieldReader& r, bool zero) {
    // Anything but a number becomes -1, which fails both lower bounds, so the one test below
    // covers type and range.
    const double seconds = j.is_number() ? j.get<double>() : -1.0;
    // Written as a negated comparison so that NaN is refused too.
    if (!(zero ? seconds >= 0.0 : seconds > 0.0) || seconds > limits::kMaxStepSeconds)
        r.fail(Fault::WrongType, std::string(zero ? "a number of seconds from 0" : "a number of seconds above 0") +
                                     " to " + std::to_string(static_cast<long>(limits::kMaxStepSeconds)) +
                                     " (a day of game time), found " + j.dump());
    return seconds;
}

// A count of JSON's own unsigned kind, so that no value wraps on its way in.
std::uint64_t readFrameCount(const Json& j, FieldReader& r) {
    // The JSON parser gives this kind only to whole numbers without a sign, so -1 and 2.0 are both
    // refused. The upper bound is 86400 * 60 = 5184000.
    if (!j.is_number_unsigned() || j.get<std::uint64_t>() > limits::kMaxFrames)
        r.fail(Fault::WrongType,
               "frames are a whole number from 0 to " + std::to_string(limits::kMaxFrames) + ", found " + j.dump());
    return j.get<std::uint64_t>();
}

// `j`, or the v of {"not": v}, checked by `check`.
template <class Check>
void checkUnlessNot(const Json& j, FieldReader& r, Check check) {
    // The same test as in `matches`, so that both take the same objects for a negation. Only one
    // level is unwrapped: {"not": {"not": 1}} reaches `check` as an object and is refused.
    if (j.is_object() && j.size() == 1 && j.contains("not")) {
        FieldReader::Scope at(r, "not");
        check(j["not"], r);
        return;
    }
    check(j, r);
}

void checkExpectedNumber(const Json& j, FieldReader& r) {
    if (!j.is_number()) r.fail(Fault::WrongType, "expected a number, found " + j.dump());
}

// null for an absent key, or a value as "set" writes it.
void checkExpectedPref(const Json& j, FieldReader& r) {
    // The value read is dropped; only the checks matter here. As null is accepted, so is {"not":
    // null}, which asks for a key that exists.
    if (!j.is_null()) readPrefValue(j, r);
}

void checkTexts(const Json& j, FieldReader& r) {
    if (!j.is_array()) r.fail(Fault::WrongType, "expected a list of texts, found " + j.dump());
    // The texts are read only to prove that they are strings, because `watchLogTexts` and
    // `mismatch` take them out as strings without a test of their own.
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldReader::Scope at(r, i);
        std::string text;
        FieldCodec<std::string>::read(j[i], text, r);
    }
}

// Every part of what "expect" and "until" take has the type the comparison reads.
void checkExpectation(const Json& value, FieldReader& r) {
    // Run while the scenario is compiled, so that `mismatch` can use the parts without testing
    // their types. A new kind of expectation needs its key here, its check below and its
    // comparison in `mismatch`.
    requireKeys(value, {"prefs", "timeScale", "scene", "objects", "log", "gameTime"}, r);
    if (value.contains("prefs")) {
        FieldReader::Scope at(r, "prefs");
        if (!value["prefs"].is_object()) r.fail(Fault::WrongType, "prefs takes {key: {type: value}} or {key: null}");
        for (const auto& [key, v] : value["prefs"].items()) {
            FieldReader::Scope keyAt(r, key);
            checkUnlessNot(v, r, checkExpectedPref);
        }
    }
    for (const char* key : {"timeScale", "gameTime"}) {
        if (!value.contains(key)) continue;
        FieldReader::Scope at(r, key);
        checkUnlessNot(value[key], r, checkExpectedNumber);
    }
    if (value.contains("scene")) {
        FieldReader::Scope at(r, "scene");
        const Json& scene = value["scene"];
        // An index must be written as an integer: 2 is accepted, 2.0 is not. The {"not": v} form
        // is not taken for a scene.
        if (!scene.is_string() && !scene.is_number_integer())
            r.fail(Fault::WrongType, "expected a scene name or build index, found " + scene.dump());
    }
    // The states inside are left unchecked, since `matches` can compare any JSON value; a misspelt
    // field in one shows only when the step runs.
    if (value.contains("objects") && !value["objects"].is_object()) {
        FieldReader::Scope at(r, "objects");
        r.fail(Fault::WrongType, "objects takes {path: state}, found " + value["objects"].dump());
    }
    if (value.contains("log")) {
        FieldReader::Scope at(r, "log");
        const Json& log = value["log"];
        requireKeys(log, {"contains", "lacks"}, r);
        for (const char* key : {"contains", "lacks"}) {
            if (!log.contains(key)) continue;
            FieldReader::Scope keyAt(r, key);
            checkTexts(log[key], r);
        }
    }
}

}  // namespace

// Lenient on purpose of use: a scenario of the wrong shape, or a "dt" that is not a number, gives
// the fallback without a message. The constructor is what reports such a fault, and it also checks
// the range, which is not done here.
double ScenarioRunner::frameTime(const Json& scenario, double fallback) {
    return scenario.is_object() && scenario.contains("dt") && scenario["dt"].is_number() ? scenario["dt"].get<double>()
                                                                                         : fallback;
}

// A negative or fractional seed gives the fallback here, and the constructor refuses it.
std::uint64_t ScenarioRunner::seed(const Json& scenario, std::uint64_t fallback) {
    return scenario.is_object() && scenario.contains("seed") && scenario["seed"].is_number_unsigned()
               ? scenario["seed"].get<std::uint64_t>()
               : fallback;
}

// Checks the whole scenario and compiles its steps in file order, stopping at the first fault.
// Frames are stepped with the `dt` argument; the scenario's own "dt" is only checked here, so the
// caller has to pass the value it wants used, as `frameTime` returns it.
ScenarioRunner::ScenarioRunner(Engine& engine, ContentLibrary& content, const Json& scenario, std::string file,
                               double dt, std::ostream& out)
    : engine_(engine), content_(content), file_(std::move(file)), out_(out), dt_(dt) {
    PlainReader r(file_, engine.classes());
    requireKeys(scenario, {"seed", "dt", "steps"}, r);
    if (scenario.contains("seed") && !scenario["seed"].is_number_unsigned()) {
        FieldReader::Scope at(r, "seed");
        r.fail(Fault::WrongType, "the seed is a whole number of 0 or more");
    }
    if (scenario.contains("dt")) {
        FieldReader::Scope at(r, "dt");
        // Hides the constructor argument of the same name within this block; dt_ already holds
        // that argument.
        const Json& dt = scenario["dt"];
        if (!dt.is_number()) r.fail(Fault::WrongType, "expected a number, found " + dt.dump());
        if (!limits::saneFrameTime(dt.get<double>()))
            r.fail(Fault::WrongType, "the frame time is " + limits::frameTimeRange() + ", found " + dt.dump());
    }
    FieldReader::Scope at(r, "steps");
    if (!scenario.contains("steps") || !scenario["steps"].is_array()) r.fail(Fault::WrongType, "steps is an array");
    const Json& steps = scenario["steps"];
    // Only a scenario with a dump step gets this log record, and `dump` uses it without a test. A
    // step that is not an object simply answers false here and is refused by `compile` below.
    if (std::any_of(steps.begin(), steps.end(), [](const Json& step) { return step.contains("dump"); }))
        sinceDump_.emplace();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        FieldReader::Scope item(r, i);
        steps_.push_back(compile(steps[i], r));
    }
}

// Defined where Autoplay is a complete type, as deleting the bot through its unique_ptr requires.
ScenarioRunner::~ScenarioRunner() = default;

// A new kind of step needs an entry in this table and a member function that checks the value and
// returns the closure to run. The keys are views of string literals, so they stay valid as long as
// the static map does.
ScenarioRunner::StepCompiler ScenarioRunner::compilerOf(std::string_view kind) {
    // Every kind of step, by its key in a scenario file.
    static const std::map<std::string_view, StepCompiler> kinds = {
        {"seconds", &ScenarioRunner::compileSeconds},
        {"frames", &ScenarioRunner::compileFrames},
        {"set", &ScenarioRunner::compileSet},
        {"load", &ScenarioRunner::compileLoad},
        {"screenshot", &ScenarioRunner::compileScreenshot},
        {"call", &ScenarioRunner::compileCall},
        {"spawn", &ScenarioRunner::compileSpawn},
        {"click", &ScenarioRunner::compileClick},
        {"press", &ScenarioRunner::compilePress},
        {"release", &ScenarioRunner::compileRelease},
        {"axis", &ScenarioRunner::compileAxis},
        {"pressCollider", &ScenarioRunner::compilePressCollider},
        {"releaseCollider", &ScenarioRunner::compileReleaseCollider},
        {"expect", &ScenarioRunner::compileExpect},
        {"until", &ScenarioRunner::compileUntil},
        {"inspect", &ScenarioRunner::compileInspect},
        {"dump", &ScenarioRunner::compileDump},
        {"autoplay", &ScenarioRunner::compileAutoplay},
        {"clock", &ScenarioRunner::compileClock},
    };
    const auto it = kinds.find(kind);
    // A null result means an unknown kind, which `compile` turns into a fault.
    return it == kinds.end() ? nullptr : it->second;
}

// Splits a step into its key and value: {"seconds": 2} goes to `compileSeconds` with 2. An object
// with two keys is refused, because a step could not say which of them comes first.
ScenarioRunner::Step ScenarioRunner::compile(const Json& step, FieldReader& r) {
    if (!step.is_object() || step.size() != 1) r.fail(Fault::WrongType, "a step is an object with one key");
    // Kept as a named iterator because `kind` and the value passed on are references obtained
    // through it.
    const auto only = step.begin();
    const std::string& kind = only.key();
    FieldReader::Scope at(r, kind);
    const StepCompiler compiler = compilerOf(kind);
    if (!compiler) r.fail(Fault::UnknownField, "no step called \"" + kind + "\"");
    return (this->*compiler)(only.value(), r);
}

ScenarioRunner::Step ScenarioRunner::compileSeconds(const Json& value, FieldReader& r) {
    const double seconds = readStepSeconds(value, r, true);
    // The small subtraction keeps a rounding error from adding a frame, like the allowance in
    // `advanceSeconds`. At 0.02 s a frame, 2 s plans 100 frames and 2.01 s, which is 100.5 frames,
    // plans 101.
    plan(std::ceil(seconds / dt_ - 1e-3), r);
    // Steps hold `this`, so the runner must stay at its address for as long as they may run.
    return [this, seconds] { advanceSeconds(seconds); };
}

ScenarioRunner::Step ScenarioRunner::compileFrames(const Json& value, FieldReader& r) {
    const std::uint64_t frames = readFrameCount(value, r);
    // Already bounded by `readFrameCount`; the call keeps the limit in one place for the steps
    // that take time. Zero frames is a valid step that does nothing.
    plan(static_cast<double>(frames), r);
    return [this, frames] { advanceFrames(frames); };
}

// Checks a frame count and stores nothing. It matters with short frames: at 0.0001 s a frame, a
// wait of 86400 s passes the bound on seconds but would take 864 million frames, so the longest
// wait there is 518.4 s.
void ScenarioRunner::plan(double frames, FieldReader& r) {
    // Each step is bounded, not the scenario: a soak of many matches is long on purpose.
    if (frames > static_cast<double>(limits::kMaxFrames))
        r.fail(Fault::WrongType, "this step may run " + std::to_string(std::llround(frames)) + " frames at " +
                                     Json(dt_).dump() + " s a frame, more than the " +
                                     std::to_string(limits::kMaxFrames) +
                                     " (a day of game time at 60 frames a second) a step may take");
}

// Reads all values before the run, so a bad one stops the scenario before any preference is
// written.
ScenarioRunner::Step ScenarioRunner::compileSet(const Json& value, FieldReader& r) {
    if (!value.is_object()) r.fail(Fault::WrongType, "set takes {key: {type: value}}");
    std::vector<std::pair<std::string, PrefValue>> values;
    for (const auto& [key, v] : value.items()) {
        FieldReader::Scope keyAt(r, key);
        values.emplace_back(key, readPrefValue(v, r));
    }
    // The closure owns a copy of the values, so it does not depend on the JSON it was compiled
    // from.
    return [this, values] {
        for (const auto& [key, v] : values) {
            // The alternative held decides the setter, so {"float": 1} is stored as a float and
            // not as an int.
            if (const auto* i = std::get_if<std::int32_t>(&v))
                engine_.prefs().setInt(key, *i);
            else if (const auto* f = std::get_if<float>(&v))
                engine_.prefs().setFloat(key, *f);
            else
                engine_.prefs().setString(key, std::get<std::string>(v));
        }
    };
}

// Takes a scene name or a build index and settles it to an index now, so an unknown scene is found
// before the run.
ScenarioRunner::Step ScenarioRunner::compileLoad(const Json& value, FieldReader& r) {
    int index = -1;
    if (value.is_string()) {
        index = engine_.buildIndexOf(value.get<std::string>());
        if (index < 0) r.fail(Fault::MissingReference, "no scene called " + value.dump() + " in the build list");
    } else {
        FieldCodec<int>::read(value, index, r);
        // With 3 scenes the valid indices are 0 to 2.
        if (index < 0 || index >= engine_.sceneCount())
            r.fail(Fault::IndexOutOfRange,
                   "build index " + value.dump() + " is outside 0 to " + std::to_string(engine_.sceneCount() - 1));
    }
    // The loaded scene runs its first frame, so its start-up is done when the next step runs.
    plan(1, r);
    // Loading and the first frame belong to one step; the frame goes through `advanceFrames`, so
    // the bot and the display take part in it as in other frames.
    return [this, index] {
        engine_.loadSceneNow(index);
        advanceFrames(1);
    };
}

ScenarioRunner::Step ScenarioRunner::compileScreenshot(const Json& value, FieldReader& r) {
    std::string file;
    FieldCodec<std::string>::read(value, file, r);
    if (file.empty()) r.fail(Fault::WrongType, "a screenshot names its PNG file");
    return [this, file] {
        // The display is looked at only when the step runs, so a headless run can compile this
        // scenario and fails on reaching the step.
        if (!display_) fail("screenshot: a headless run has no window to take " + file + " from");
        const std::string error = display_->screenshot(file);
        // An empty text from the display means that the picture was saved.
        if (!error.empty()) fail("screenshot: " + error);
    };
}

// Compiles a call on either the first active behaviour of a class or an object given by path. With
// a class, the operation and its argument are checked now; with a path, the class is unknown until
// the object is found, so those checks wait for the run.
ScenarioRunner::Step ScenarioRunner::compileCall(const Json& value, FieldReader& r) {
    requireKeys(value, {"behaviour", "object", "op", "arg"}, r);
    // Equal when both keys are present or both are absent, and each of those is a fault.
    if (value.contains("behaviour") == value.contains("object"))
        r.fail(Fault::WrongType, "a call names either a behaviour class or an object path");
    std::string op;
    {
        FieldReader::Scope opAt(r, "op");
        if (!value.contains("op")) r.fail(Fault::MissingReference, "a call names its operation");
        FieldCodec<std::string>::read(value["op"], op, r);
    }
    // Keeps its default value when the step has no "arg", which `argumentFault` then judges
    // against the operation.
    OpArg arg;
    if (value.contains("arg")) {
        FieldReader::Scope argAt(r, "arg");
        arg = jsonToArg(value["arg"], r);
    }
    // Who receives the call is found when the step runs: the scene may have changed since.
    std::function<Behaviour&()> receiver;
    if (value.contains("behaviour")) {
        const ClassInfo* info = nullptr;
        {
            FieldReader::Scope classAt(r, "behaviour");
            std::string className;
            FieldCodec<std::string>::read(value["behaviour"], className, r);
            info = engine_.classes().find(className);
            if (!info) r.fail(Fault::UnknownBehaviour, "no behaviour class called \"" + className + "\"");
            if (!info->operation(op)) r.fail(Fault::MissingReference, className + " has no operation " + op);
        }
        // The class names the operation, so whether the argument fits is known from the file.
        if (const std::string why = argumentFault(*info, *info->operation(op), arg); !why.empty()) {
            // Without an "arg" key there is nothing to point at, so the fault is reported for the
            // call as a whole.
            if (!value.contains("arg")) r.fail(Fault::WrongType, why);
            FieldReader::Scope argAt(r, "arg");
            r.fail(Fault::WrongType, why);
        }
        // Holds a pointer to the class record, so the engine's class registry must outlive the
        // steps.
        receiver = [this, info]() -> Behaviour& {
            Behaviour* b = engine_.findFirst(info->type);
            if (!b) fail("call: no active " + info->name + " in the loaded scenes");
            return *b;
        };
    } else {
        FieldReader::Scope objectAt(r, "object");
        std::string path;
        FieldCodec<std::string>::read(value["object"], path, r);
        receiver = [this, path, op]() -> Behaviour& {
            GameObject* o = engine_.find(path);
            if (!o) fail("call: no object at " + path);
            // When several behaviours of the object have the operation, the first one found gets
            // the call.
            Behaviour* b = firstWithOperation(*o, op);
            if (!b) fail("call: no behaviour of " + path + " has operation " + op);
            return *b;
        };
    }
    return [this, receiver, op, arg] {
        Behaviour& b = receiver();
        // For a call by path this is the first check of the argument; for a call by class it
        // repeats the one made at compile time, against the class of the behaviour actually found.
        if (const OperationInfo* operation = b.classInfo().operation(op)) {
            const std::string why = argumentFault(b.classInfo(), *operation, arg);
            if (!why.empty()) fail("call: " + why);
        }
        // The path of an object argument is looked up at this last moment, so it may name an
        // object spawned by an earlier step.
        engine_.call(b, op, argumentFor(b, op, arg));
    };
}

// Reads a template, a position and optionally a yaw and a name. The parts are checked before the
// run; the copy itself is made each time the closure is called.
ScenarioRunner::Step ScenarioRunner::compileSpawn(const Json& value, FieldReader& r) {
    requireKeys(value, {"template", "position", "yaw", "name"}, r);
    // The closure shares ownership, so the template stays alive until the step is destroyed.
    std::shared_ptr<const ObjectTemplate> objectTemplate;
    {
        FieldReader::Scope at(r, "template");
        if (!value.contains("template")) r.fail(Fault::MissingReference, "a spawn names its template");
        std::string name;
        FieldCodec<std::string>::read(value["template"], name, r);
        // Built now, so a faulty template stops the scenario before its first step.
        objectTemplate = content_.objectTemplate(name, engine_);
        if (!objectTemplate) r.fail(Fault::MissingReference, "no template called \"" + name + "\"");
    }
    SpawnDef spawn;
    {
        FieldReader::Scope at(r, "position");
        if (!value.contains("position")) r.fail(Fault::WrongType, "a spawn gives its position as [x, y, z]");
        FieldCodec<Vec3>::read(value["position"], spawn.position, r);
    }
    // Without a yaw the default rotation of SpawnDef stays.
    if (value.contains("yaw")) {
        FieldReader::Scope at(r, "yaw");
        float yaw = 0.0f;
        FieldCodec<float>::read(value["yaw"], yaw, r);
        spawn.rotation = quatFromEuler({0.0f, yaw, 0.0f});
    }
    std::string name;
    if (value.contains("name")) {
        FieldReader::Scope at(r, "name");
        FieldCodec<std::string>::read(value["name"], name, r);
        if (name.empty() || name.find('/') != std::string::npos)
            r.fail(Fault::WrongType, "an object's name is not empty and holds no /, found \"" + name + "\"");
    }
    // The name is set by the callback that receives the new object; without a name in the step the
    // callback leaves the object's name alone. The reference it captures is to the copy held by
    // this closure.
    return [this, objectTemplate, spawn, name] {
        engine_.instantiate(*objectTemplate, spawn, [&name](GameObject& copy) {
            if (!name.empty()) copy.setName(name);
        });
    };
}

// Turns a text into an object reference when the operation takes an object, and passes other
// arguments through unchanged. A path that leads nowhere does not fail the step: the operation
// receives a reference made from a null pointer.
OpArg ScenarioRunner::argumentFor(const Behaviour& receiver, const std::string& op, const OpArg& arg) const {
    const OperationInfo* info = receiver.classInfo().operation(op);
    const auto* path = std::get_if<std::string>(&arg);
    if (info && info->argType == ArgType::Object && path) return ObjectRef(engine_.find(*path));
    return arg;
}

// A missing object or one without a button fails the scenario, as the file then names the wrong
// thing. A button that cannot be pressed only logs a warning and the run goes on, so a scenario
// that depends on the click should follow it with an expectation.
ScenarioRunner::Step ScenarioRunner::compileClick(const Json& value, FieldReader& r) {
    std::string path;
    FieldCodec<std::string>::read(value, path, r);
    return [this, path] {
        GameObject* o = engine_.find(path);
        if (!o) fail("click: no object at " + path);
        UiButton* button = o->getComponent<UiButton>();
        if (!button) fail("click: " + path + " is not a button");
        // A tap at the button's middle, so a covered or hidden button is missed as a player would miss it.
        UiSystem* ui = engine_.service<UiSystem>();
        // An object without a box on screen gives nothing here and counts as not pressed.
        const std::optional<UiBox> box = ui ? ui->boxOf(*o) : std::nullopt;
        // Without a UI system there is no layout to tap, so the button is clicked directly.
        const bool pressed = ui ? box && ui->pressAt(box->center()) : button->click();
        if (!pressed) Log::warning("click: " + path + " is hidden, covered or not interactable");
    };
}

ScenarioRunner::Step ScenarioRunner::compilePress(const Json& value, FieldReader& r) {
    return buttonStep(value, r, true);
}

ScenarioRunner::Step ScenarioRunner::compileRelease(const Json& value, FieldReader& r) {
    return buttonStep(value, r, false);
}

// Shared by "press" and "release". The step only sets the state and runs no frame, so a press
// needs a "frames" or "seconds" step before its release for a frame to run with the button held.
ScenarioRunner::Step ScenarioRunner::buttonStep(const Json& value, FieldReader& r, bool held) {
    std::string name;
    FieldCodec<std::string>::read(value, name, r);
    return [this, name, held] { engine_.input().setButton(InputName{name}, held); };
}

// Several axes can be set in one step. No frame runs here, and nothing in this step puts the axes
// back, so a scenario that is done with one sets it to 0 itself.
ScenarioRunner::Step ScenarioRunner::compileAxis(const Json& value, FieldReader& r) {
    if (!value.is_object()) r.fail(Fault::WrongType, "axis takes {name: value}");
    std::vector<std::pair<std::string, float>> axes;
    for (const auto& [name, v] : value.items()) {
        FieldReader::Scope nameAt(r, name);
        float f = 0;
        FieldCodec<float>::read(v, f, r);
        axes.emplace_back(name, f);
    }
    return [this, axes] {
        for (const auto& [name, v] : axes)
            engine_.input().setAxis(InputName{name}, v);
    };
}

// The point is a share of the screen, not pixels: [0.5, 0.5] at 1280 x 720 presses pixel (640,
// 360).
ScenarioRunner::Step ScenarioRunner::compilePressCollider(const Json& value, FieldReader& r) {
    if (!value.is_array() || value.size() != 2)
        r.fail(Fault::WrongType, "pressCollider takes [x, y], 0 to 1 across and down");
    Vec2 point{0.0f};
    for (int i = 0; i < 2; ++i) {
        FieldReader::Scope at(r, static_cast<std::size_t>(i));
        FieldCodec<float>::read(value[i], point[i], r);
        // Both ends are allowed, so [0, 0] and [1, 1] name the corners.
        if (point[i] < 0.0f || point[i] > 1.0f) r.fail(Fault::WrongType, "a screen point is 0 to 1");
    }
    return [this, point] {
        ColliderPresses* presses = engine_.service<ColliderPresses>();
        // A run without the press service and a press that hits nothing get the same warning, and
        // the scenario goes on.
        if (!presses || !presses->pressStart(point))
            Log::warning("pressCollider: no collider under (" + std::to_string(point.x) + ", " +
                         std::to_string(point.y) + ")");
    };
}

ScenarioRunner::Step ScenarioRunner::compileReleaseCollider(const Json& value, FieldReader& r) {
    // Only true is accepted: the step needs some value, and false would read as an order to do
    // nothing.
    if (!value.is_boolean() || !value.get<bool>()) r.fail(Fault::WrongType, "releaseCollider takes true");
    return [this] {
        if (ColliderPresses* presses = engine_.service<ColliderPresses>()) presses->pressEnd();
    };
}

ScenarioRunner::Step ScenarioRunner::compileExpect(const Json& value, FieldReader& r) {
    checkExpectation(value, r);
    // Handed over before the run starts, so that a line logged by an earlier step can still be
    // found when this one is reached.
    watchLogTexts(value);
    return [this, value] { expect(value); };
}

// Used for "expect" and for the "holds" part of "until". It must come after `checkExpectation`,
// because it takes the texts as strings without testing them.
void ScenarioRunner::watchLogTexts(const Json& expectation) {
    if (!expectation.contains("log")) return;
    // An absent list counts as an empty one.
    for (const char* which : {"contains", "lacks"})
        for (const Json& text : expectation["log"].value(which, Json::array()))
            sinceStart_.watch(text.get<std::string>());
}

// Steps frames until the expectation holds or the time is up. The time must be above 0; a check of
// the present moment is what "expect" does.
ScenarioRunner::Step ScenarioRunner::compileUntil(const Json& value, FieldReader& r) {
    requireKeys(value, {"holds", "within"}, r);
    if (!value.contains("holds") || !value.contains("within"))
        r.fail(Fault::WrongType, "until takes {\"holds\": {what expect takes}, \"within\": seconds}");
    {
        FieldReader::Scope at(r, "holds");
        checkExpectation(value["holds"], r);
        watchLogTexts(value["holds"]);
    }
    FieldReader::Scope at(r, "within");
    const double within = readStepSeconds(value["within"], r, false);
    // Counted at its longest: the run cannot know how soon it holds.
    plan(std::ceil(within / dt_ - 1e-3), r);
    return [this, holds = value["holds"], within] {
        // Measured on the unscaled clock, so a game paused with a time scale of 0 still reaches
        // the end of the wait.
        const double end = engine_.time().unscaledTime + within;
        // Compared once before stepping: an expectation that already holds costs no frame.
        std::string what = mismatch(holds);
        // With 0.05 s to wait at 0.02 s a frame, frames end at 0.02, 0.04 and 0.06, so 3 run, the
        // number planned above.
        while (!what.empty() && engine_.time().unscaledTime + dt_ * 1e-3 < end) {
            stepFrame();
            what = mismatch(holds);
        }
        // The text is from the comparison after the last frame, so it tells what was still wrong
        // at the end.
        if (!what.empty()) fail("not within " + Json(within).dump() + " s: " + what);
    };
}

// Queues objects for the next dump. A class name must be known now, and `dump` relies on that; a
// path is not checked, since the object may be spawned later.
ScenarioRunner::Step ScenarioRunner::compileInspect(const Json& value, FieldReader& r) {
    if (!value.is_array()) r.fail(Fault::WrongType, "inspect takes a list of {\"behaviour\"} or {\"object\"}");
    for (std::size_t i = 0; i < value.size(); ++i) {
        FieldReader::Scope item(r, i);
        requireKeys(value[i], {"behaviour", "object"}, r);
        if (value[i].size() != 1) r.fail(Fault::WrongType, "each entry names one behaviour class or one object");
        const auto only = value[i].begin();
        FieldReader::Scope at(r, only.key());
        std::string name;
        FieldCodec<std::string>::read(only.value(), name, r);
        if (only.key() == "behaviour" && !engine_.classes().find(name))
            r.fail(Fault::UnknownBehaviour, "no behaviour class called " + only.value().dump());
    }
    // Entries are added to the list, so several inspect steps before one dump add up.
    return [this, value] {
        for (const Json& entry : value)
            inspected_.push_back(entry);
    };
}

ScenarioRunner::Step ScenarioRunner::compileDump(const Json& value, FieldReader& r) {
    std::string label;
    FieldCodec<std::string>::read(value, label, r);
    return [this, label] { dump(label); };
}

// Switches the bot that `stepFrame` drives. Switching it on twice keeps the running bot with its
// state.
ScenarioRunner::Step ScenarioRunner::compileAutoplay(const Json& value, FieldReader& r) {
    if (!value.is_boolean()) r.fail(Fault::WrongType, "autoplay takes true or false");
    const bool on = value.get<bool>();
    return [this, on] {
        if (on && !autoplay_) autoplay_ = std::make_unique<Autoplay>(engine_);
        // Only a switch to off with a bot present gets past this line.
        if (on || !autoplay_) return;
        autoplay_->release();
        autoplay_.reset();
    };
}

// The date is parsed before the run, with the parser's own reason in the fault; whether the run
// has a clock to set shows only when the step is reached.
ScenarioRunner::Step ScenarioRunner::compileClock(const Json& value, FieldReader& r) {
    std::string text;
    FieldCodec<std::string>::read(value, text, r);
    std::string why;
    const std::optional<LocalDateTime> at = parseLocalDateTime(text, &why);
    if (!at) r.fail(Fault::WrongType, why);
    // Copies the date out of the optional, which is known to hold one after the check above.
    return [this, at = *at] {
        LocalClock* clock = engine_.service<LocalClock>();
        if (!clock) fail("clock: this run has no local clock to set");
        // The engine's present time goes along with the date, so the clock learns at which moment
        // of the run the date was set.
        clock->set(at, engine_.time().unscaledTime);
    };
}

// Returns 0 when all steps ran and 1 after the first failure; the steps behind it are skipped.
// Only Failure is caught, so other exceptions leave this function.
int ScenarioRunner::run() {
    try {
        // The index is a member so that the handler can still name the failing step. It counts
        // from 0, as the message does.
        for (current_ = 0; current_ < steps_.size(); ++current_)
            steps_[current_]();
    } catch (const Failure& f) {
        std::cerr << file_ << ": step " << current_ << ": " << f.message << "\n";
        return 1;
    }
    return 0;
}

// Leaves the running step by throwing. The closures count on it not returning: after a null test
// that calls it, they use the pointer at once.
void ScenarioRunner::fail(const std::string& message) const {
    throw Failure{message};
}

// The single place where frames are stepped, for waits, loads and "until" alike, so the bot and
// the display miss none of them.
void ScenarioRunner::stepFrame() {
    // The bot's hand moves before the frame, where a person's devices feed theirs.
    if (autoplay_) autoplay_->drive();
    engine_.step(dt_);
    // Told after the engine's step, so it works with the state of the finished frame; a headless
    // run has no display.
    if (display_) display_->frameDone();
}

void ScenarioRunner::advanceFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i)
        stepFrame();
}

void ScenarioRunner::advanceSeconds(double seconds) {
    // Counted from the clock as it stands, so an overrun is not taken off the next wait: two waits
    // of 0.03 s at 0.02 s a frame run 2 frames each, 4 in all. A wait of 0 runs none.
    const double end = engine_.time().unscaledTime + seconds;
    // Summed frame times drift by a few ulps: allow a thousandth of a frame, so 2 s at 0.02 s a
    // frame is exactly 100 frames.
    while (engine_.time().unscaledTime + dt_ * 1e-3 < end)
        stepFrame();
}

// Writes one JSON record of the run's state, with the objects queued by inspect steps. It reads
// the game but steps no frame, so two dumps in a row show the same moment.
void ScenarioRunner::dump(const std::string& label) {
    Json objects = Json::object();
    for (const Json& entry : inspected_) {
        if (entry.contains("object")) {
            const std::string path = entry["object"].get<std::string>();
            const GameObject* o = engine_.find(path);
            // A path without an object is written as null, while a class without an active
            // behaviour, below, is left out.
            objects[path] = o ? describeState(*o) : Json();
            continue;
        }
        // Not tested for null, because `compileInspect` refused unknown class names.
        const ClassInfo* info = engine_.classes().find(entry["behaviour"].get<std::string>());
        if (const Behaviour* b = engine_.findFirst(info->type))
            objects[b->gameObject().path()] = describeState(b->gameObject());
    }
    // Emptied after use: a later dump shows only what was asked for since this one.
    inspected_ = Json::array();
    const Time& t = engine_.time();
    Json line = {{"dump", label},
                 {"scene", {{"index", engine_.activeScene().buildIndex}, {"name", engine_.activeScene().name}}},
                 {"frame", t.frameCount},
                 {"gameTime", t.gameTime},
                 {"timeScale", t.timeScale},
                 {"prefs", describePrefs(engine_.prefs())},
                 {"log", sinceDump_->take()},
                 {"objects", std::move(objects)}};
    // Flushed at once, so the record is out even when a later step ends the run.
    out_ << jsonText(line) << "\n" << std::flush;
}

// Returns the first difference as a message, or an empty text when all holds. It changes nothing,
// which lets "until" call it after each frame. Parts that the expectation does not name are not
// compared.
std::string ScenarioRunner::mismatch(const Json& expected) const {
    std::string where;
    if (expected.contains("prefs")) {
        const Json prefs = describePrefs(engine_.prefs());
        for (const auto& [key, value] : expected["prefs"].items()) {
            // An absent key is compared as null. So {"not": {"int": 3}} holds for a key that does
            // not exist, while {"not": null} fails for it.
            const Json actual = prefs.contains(key) ? prefs[key] : Json();
            if (value.is_null() ? !actual.is_null() : !matches(value, actual, "prefs." + key, where))
                return "expected prefs " + key + " = " + value.dump() + ", found " + jsonText(actual);
        }
    }
    // The float is widened on its way into JSON, where 0.1 becomes about 0.1000000015; the
    // tolerance in `matches` absorbs that.
    if (expected.contains("timeScale") && !matches(expected["timeScale"], engine_.time().timeScale, "timeScale", where))
        return "expected timeScale " + expected["timeScale"].dump() + ", found " +
               std::to_string(engine_.time().timeScale);
    if (expected.contains("gameTime") && !matches(expected["gameTime"], engine_.time().gameTime, "gameTime", where))
        return "expected gameTime " + expected["gameTime"].dump() + ", found " +
               std::to_string(engine_.time().gameTime);
    if (expected.contains("scene")) {
        const Json& s = expected["scene"];
        const Scene& active = engine_.activeScene();
        // A text is compared with the scene's name and a number with its build index, both
        // exactly.
        const bool same = s.is_string() ? s.get<std::string>() == active.name : s == active.buildIndex;
        if (!same) return "expected scene " + s.dump() + ", found " + active.name;
    }
    if (expected.contains("objects")) {
        for (const auto& [path, value] : expected["objects"].items()) {
            const GameObject* o = engine_.find(path);
            // null asks for the object to be gone. Any other state needs the object to exist, even
            // {"not": v}.
            if (value.is_null()) {
                if (o) return "expected no object at " + path;
                continue;
            }
            if (!o) return "expected an object at " + path;
            // Described afresh on each call, so a loop in "until" sees the state of the latest
            // frame.
            const Json actual = describeState(*o);
            if (!matches(value, actual, path, where))
                return "expected " + path + " to match " + value.dump() + "; differs at " + where + " in " +
                       jsonText(actual);
        }
    }
    if (expected.contains("log")) {
        const Json& log = expected["log"];
        // Each text here must have been seen, and each one under "lacks" must not; both were
        // registered by `watchLogTexts`.
        for (const Json& text : log.value("contains", Json::array()))
            if (!sinceStart_.seen(text.get<std::string>())) return "expected a log line with " + text.dump();
        for (const Json& text : log.value("lacks", Json::array()))
            if (sinceStart_.seen(text.get<std::string>())) return "expected no log line with " + text.dump();
    }
    return {};
}

// Judges the present moment without stepping a frame, so an effect that needs time calls for a
// wait before it or for "until".
void ScenarioRunner::expect(const Json& expected) {
    if (const std::string what = mismatch(expected); !what.empty()) fail(what);
}

}  // namespace sl
