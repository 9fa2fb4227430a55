/*
 * Resolves a stored call to a behaviour and hands it to the engine. With a target set, the
 * receiver is the first behaviour on that object offering the operation; without one, it is
 * whatever the engine finds first for the class name. Failing to find a receiver logs an error and
 * calls nothing.
 */
#include "platform/core/OperationCall.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace sl {

Behaviour* firstWithOperation(const GameObject& object, std::string_view op, std::string_view className) {
    for (const auto& b : object.behaviours()) {
        // An empty class name accepts any class that has the operation.
        const bool classMatches = className.empty() || b->classInfo().name == className;
        if (classMatches && b->classInfo().operation(op)) return b.get();
    }
    return nullptr;
}

void OperationCall::invoke(Engine& engine) const {
    invoke(engine, arg);
}

void OperationCall::invoke(Engine& engine, const OpArg& value) const {
    Behaviour* receiver = nullptr;
    // Generation 0 marks a call with no target object, as opposed to one whose target has gone.
    if (target.id().generation == 0) {
        const ClassInfo* info = engine.classes().find(className);
        receiver = info ? engine.findFirst(info->type) : nullptr;
        if (!receiver) {
            Log::error("OperationCall: no active " + className + " for " + op);
            return;
        }
    } else {
        GameObject* object = target.get();
        if (!object) {
            Log::error("OperationCall: the target of " + op + " is gone");
            return;
        }
        receiver = firstWithOperation(*object, op, className);
        if (!receiver) {
            Log::error("OperationCall: " + object->path() + " has no behaviour with operation " + op);
            return;
        }
    }
    // An event's value goes only to an operation that takes one, so a scrolled list may call an
    // operation of no argument that reads the scrollbar itself.
    const OperationInfo* operation = receiver->classInfo().operation(op);
    const bool takesValue = operation && operation->argType != ArgType::None;
    // A stored argument wins over the event's value: with 3 stored and 5 passed in, 3 is sent.
    const bool ownArg = !std::holds_alternative<std::monostate>(arg);
    engine.call(*receiver, op, ownArg || !takesValue ? arg : value);
}

}  // namespace sl
