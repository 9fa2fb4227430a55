/*
 * Turns the JSON description of state machines into controllers whose conditions, transitions and
 * entry refer to parameters and states by index. A controller is read in dependency order:
 * parameters and states first, then the entry and the transitions that look them up by name. The
 * reader carries the current JSON path through nested scopes, so a fault is reported at the key
 * that caused it. Code after a call to fail relies on that call not returning. At run time,
 * animators use only parameterIndex and the conditions' holds.
 */
#include "platform/anim/AnimatorController.hpp"

#include <algorithm>

#include "platform/data/FieldCodec.hpp"
#include "platform/data/NamedList.hpp"

namespace sl {
namespace {

// Every key of `j` is one of `allowed`; anything else is a typo a designer wants to hear about.
void expectKeys(const Json& j, std::initializer_list<std::string_view> allowed, const char* what, FieldReader& r) {
    // Callers check that `j` is an object first. A transition with the key "form" fails with "a
    // transition has from, to, fade, when, not form".
    for (const auto& [key, value] : j.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            FieldReader::Scope at(r, key);
            std::string names;
            for (std::string_view name : allowed)
                names += (names.empty() ? "" : ", ") + std::string(name);
            r.fail(Fault::UnknownField, std::string(what) + " has " + names + ", not " + key);
        }
}

// Resolves a name to its position in `items`, the first match winning. The position stays valid
// because the list is complete before anything refers to it.
template <class T>
std::size_t indexByName(const std::vector<T>& items, const Json& j, const char* what, FieldReader& r) {
    std::string name;
    FieldCodec<std::string>::read(j, name, r);
    const auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    // Without this stop the end position would be returned as an index, one past the last item.
    if (it == items.end()) r.fail(Fault::MissingReference, std::string("no ") + what + " called " + j.dump());
    return static_cast<std::size_t>(it - items.begin());
}

// The JSON type alone decides the kind: true becomes a Bool starting at 1, while 0 becomes a Float
// even though it is written without a decimal point.
AnimatorParameter readParameter(const std::string& name, const Json& j, FieldReader& r) {
    if (j.is_boolean()) return {name, AnimatorParameter::Kind::Bool, j.get<bool>() ? 1.0f : 0.0f};
    if (j.is_number()) return {name, AnimatorParameter::Kind::Float, j.get<float>()};
    r.fail(Fault::WrongType, "a parameter starts as true or false (a bool) or a number (a float), found " + j.dump());
}

AnimatorCondition readCondition(const Json& j, const AnimatorController& controller, FieldReader& r) {
    if (!j.is_object()) r.fail(Fault::WrongType, "a condition is {\"parameter\", \"is\" | \"above\" | \"below\"}");
    expectKeys(j, {"parameter", "is", "above", "below"}, "a condition", r);
    AnimatorCondition condition;
    {
        // The block ends this scope before the test key opens its own, so the two keys are
        // siblings in the reported path.
        FieldReader::Scope at(r, "parameter");
        condition.parameter = indexByName(controller.parameters, j.value("parameter", Json()), "parameter", r);
    }
    // The parameter has to be resolved first, since its kind decides which test keys are allowed.
    const bool isBool = controller.parameters[condition.parameter].kind == AnimatorParameter::Kind::Bool;
    const char* test = isBool ? "is" : (j.contains("above") ? "above" : "below");
    // Exactly two keys may be present, the parameter and its test. A float condition with both
    // "above" and "below" picks "above" here but has three keys, so it is refused instead of
    // losing one bound; a range takes two conditions.
    if (!j.contains(test) || j.size() != 2)
        r.fail(Fault::WrongType, isBool ? "a bool parameter is tested with \"is\": true or false"
                                        : "a float parameter is tested with one of \"above\" or \"below\"");
    FieldReader::Scope at(r, test);
    if (isBool) {
        bool value = false;
        FieldCodec<bool>::read(j[test], value, r);
        condition.test = value ? AnimatorCondition::Test::IsTrue : AnimatorCondition::Test::IsFalse;
    } else {
        FieldCodec<float>::read(j[test], condition.threshold, r);
        condition.test = j.contains("above") ? AnimatorCondition::Test::Above : AnimatorCondition::Test::Below;
    }
    return condition;
}

AnimatorTransition readTransition(const Json& j, const AnimatorController& controller, FieldReader& r) {
    if (!j.is_object()) r.fail(Fault::WrongType, "a transition is {\"from\", \"to\", \"fade\", \"when\"}");
    expectKeys(j, {"from", "to", "fade", "when"}, "a transition", r);
    AnimatorTransition transition;
    // Shared by both ends of the transition; a missing key is passed on as null under its own
    // scope.
    const auto readState = [&](const char* key) {
        FieldReader::Scope at(r, key);
        return indexByName(controller.states, j.value(key, Json()), "state", r);
    };
    transition.from = readState("from");
    transition.to = readState("to");
    if (j.contains("fade")) {
        FieldReader::Scope at(r, "fade");
        FieldCodec<float>::read(j["fade"], transition.fade, r);
        // Without a "fade" key the default of 0 stands, and the animator then switches states at
        // once.
        if (transition.fade < 0.0f) r.fail(Fault::WrongType, "a cross-fade lasts 0 seconds or more");
    }
    FieldReader::Scope at(r, "when");
    // An empty list has to be refused because the animator takes a transition when all its
    // conditions hold, which is true of no conditions: the state would be left as soon as it was
    // entered.
    if (!j.contains("when") || !j["when"].is_array() || j["when"].empty())
        r.fail(Fault::WrongType, "a transition lists the conditions it waits for");
    for (std::size_t i = 0; i < j["when"].size(); ++i) {
        FieldReader::Scope item(r, i);
        transition.conditions.push_back(readCondition(j["when"][i], controller, r));
    }
    return transition;
}

// Builds one controller from its JSON entry. Parameters and transitions may be left out; at least
// one state and the entry are required.
AnimatorController readController(const std::string& name, const Json& j, FieldReader& r) {
    if (!j.is_object())
        r.fail(Fault::WrongType, "a controller is {\"parameters\", \"entry\", \"states\", \"transitions\"}");
    expectKeys(j, {"parameters", "entry", "states", "transitions"}, "a controller", r);
    AnimatorController controller;
    controller.name = name;
    if (j.contains("parameters")) {
        FieldReader::Scope at(r, "parameters");
        if (!j["parameters"].is_object()) r.fail(Fault::WrongType, "parameters is {name: initial value}");
        for (const auto& [parameter, initial] : j["parameters"].items()) {
            FieldReader::Scope item(r, parameter);
            controller.parameters.push_back(readParameter(parameter, initial, r));
        }
    }
    {
        FieldReader::Scope at(r, "states");
        if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
            r.fail(Fault::WrongType, "a controller has one state or more: {name: {\"clip\", \"speed\"}}");
        for (const auto& [stateName, entry] : j["states"].items()) {
            FieldReader::Scope item(r, stateName);
            if (!entry.is_object()) r.fail(Fault::WrongType, "a state is {\"clip\", \"speed\"}");
            expectKeys(entry, {"clip", "speed"}, "a state", r);
            AnimatorState state;
            state.name = stateName;
            FieldReader::Scope clip(r, "clip");
            if (!entry.contains("clip")) r.fail(Fault::WrongType, "a state names the clip it plays");
            FieldCodec<std::shared_ptr<const AnimationClip>>::read(entry["clip"], state.clip, r);
            // Animators follow the clip pointer of a state without checking it, so a null clip
            // must not get past here.
            if (!state.clip) r.fail(Fault::MissingReference, "a state names the clip it plays");
            if (entry.contains("speed")) FieldCodec<float>::read(entry["speed"], state.speed, r);
            controller.states.push_back(std::move(state));
        }
    }
    {
        FieldReader::Scope at(r, "entry");
        if (!j.contains("entry")) r.fail(Fault::WrongType, "a controller names its entry state");
        // Looked up only now that all states are in the list, so the entry may name any of them.
        controller.entry = indexByName(controller.states, j["entry"], "state", r);
    }
    if (j.contains("transitions")) {
        FieldReader::Scope at(r, "transitions");
        if (!j["transitions"].is_array()) r.fail(Fault::WrongType, "transitions is an array");
        for (std::size_t i = 0; i < j["transitions"].size(); ++i) {
            FieldReader::Scope item(r, i);
            // Appended in file order, which sets priority: when two transitions out of a state are
            // ready together, the earlier one is taken.
            controller.transitions.push_back(readTransition(j["transitions"][i], controller, r));
        }
    }
    return controller;
}

}  // namespace

// Bools arrive as 0 or 1. Both float tests are strict, so a value of exactly 0.5 passes neither
// Above nor Below a threshold of 0.5.
bool AnimatorCondition::holds(float value) const {
    switch (test) {
        case Test::IsTrue: return value != 0.0f;
        case Test::IsFalse: return value == 0.0f;
        case Test::Above: return value > threshold;
        case Test::Below: return value < threshold;
    }
    // Reached only if `test` holds a value outside the enumeration.
    return false;
}

// A linear search by name, run on each get or set by name; conditions skip it because they store
// the index.
int AnimatorController::parameterIndex(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

void loadAnimatorControllers(const std::filesystem::path& file, const std::string& displayName, AssetShelf& assets) {
    AnimatorControllerLibrary& controllers = assets.library<const AnimatorController>();
    // States name their clips the way scenes name assets.
    readNamedList(file, displayName, "controllers", &assets,
                  [&](const std::string& name, const Json& entry, FieldReader& r) {
                      // The entry is read in full before it is added, so a controller that fails
                      // partway never enters the library.
                      controllers.add(std::make_shared<const AnimatorController>(readController(name, entry, r)));
                  });
}

}  // namespace sl
