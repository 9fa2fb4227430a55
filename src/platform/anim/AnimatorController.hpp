#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/data/AssetLibrary.hpp"

namespace sl {

/// A value an animator's transitions read, set by the behaviours that drive the rig.
struct AnimatorParameter {
    enum class Kind { Bool, Float };
    std::string name;
    Kind kind = Kind::Float;
    float initial = 0.0f;  ///< a bool starts as 0 (false) or 1 (true)
};

/// One test of a transition on one parameter.
struct AnimatorCondition {
    enum class Test { IsTrue, IsFalse, Above, Below };
    std::size_t parameter = 0;  ///< index into the controller's parameters
    Test test = Test::IsTrue;
    float threshold = 0.0f;  ///< for Above and Below

    /// True when `value`, the parameter's current value, passes the test.
    bool holds(float value) const;
};

/// A clip a rig plays while the state machine is in it.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};

/// A move from one state to another once every condition holds, cross-fading over `fade` seconds.
struct AnimatorTransition {
    std::size_t from = 0;  ///< indices into the controller's states
    std::size_t to = 0;
    float fade = 0.0f;
    std::vector<AnimatorCondition> conditions;
};

/// The state machine of a rig, shared by every animator that names it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::size_t entry = 0;                        ///< the state an animator starts in
    std::vector<AnimatorTransition> transitions;  ///< checked in this order; the first that holds is taken

    /// The index of the parameter called `name`, or -1.
    int parameterIndex(std::string_view name) const;
};

template <>
struct AssetKind<AnimatorController> {
    static constexpr const char* name = "animator controller";
    static const std::string& nameOf(const AnimatorController& controller) { return controller.name; }
};

using AnimatorControllerLibrary = AssetLibrary<const AnimatorController>;

/// Reads the state machine list `file` ({"controllers": {name: {"parameters": {name: false | 0.0},
/// "entry", "states": {name: {"clip", "speed"}}, "transitions": [{"from", "to", "fade", "when":
/// [{"parameter", "is" | "above" | "below"}]}]}}}, shown in messages as `displayName`) into the
/// controller library of `assets`; a parameter's kind is that of its initial value. The clips it
/// names must be loaded already. A missing file adds nothing; a faulty one throws `ContentError`
/// naming the file and the JSON path.
void loadAnimatorControllers(const std::filesystem::path& file, const std::string& displayName, AssetShelf& assets);

}  // namespace sl
