#pragma once

#include <string>
#include <string_view>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/Ref.hpp"

namespace sl {

class Behaviour;
class Engine;
class GameObject;

/// The first behaviour of `object`, in the object's order, that has operation `op` and is of class
/// `className` (of any class when it is empty); nullptr when none has it. Touches nothing.
Behaviour* firstWithOperation(const GameObject& object, std::string_view op, std::string_view className = {});

/// A call wired in scene data: operation `op` with `arg` on the behaviour of class `className` of
/// `target` (the first behaviour there that has `op` when `className` is empty), or, with no
/// target, on the first active instance of `className` at the time of the call. Button clicks and
/// value-changed events are lists of these.
struct OperationCall {
    ObjectRef target;
    std::string className;
    std::string op;
    OpArg arg;

    /// Makes the call; a target that is gone or has no such behaviour is a logged error.
    void invoke(Engine& engine) const;
    /// The same with `value` as the argument when the call has none of its own (a slider's value).
    void invoke(Engine& engine, const OpArg& value) const;
};

}  // namespace sl
