#include "platform/core/OperationCall.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace sl {

Behaviour* firstWithOperation(const GameObject& object, std::string_view op, std::string_view className) {
    for (const auto& b : object.behaviours()) {
        const bool classMatches = className.empty() || b->classInfo().name == className;
        if (classMatches && b->classInfo().operation(op)) return b.get();
    }
    return nullptr;
}

void OperationCall::invoke(Engine& engine) const {
    invoke(engine, arg);
}

void OperationCall::invoke(Engine& engine, const OpArg& value) const {
    const OpArg& used = std::holds_alternative<std::monostate>(arg) ? value : arg;
    if (target.id().generation == 0) {
        const ClassInfo* info = engine.classes().find(className);
        Behaviour* instance = info ? engine.findFirst(info->type) : nullptr;
        if (!instance) {
            Log::error("OperationCall: no active " + className + " for " + op);
            return;
        }
        engine.call(*instance, op, used);
        return;
    }
    GameObject* object = target.get();
    if (!object) {
        Log::error("OperationCall: the target of " + op + " is gone");
        return;
    }
    if (Behaviour* b = firstWithOperation(*object, op, className)) {
        engine.call(*b, op, used);
        return;
    }
    Log::error("OperationCall: " + object->path() + " has no behaviour with operation " + op);
}

}  // namespace sl
