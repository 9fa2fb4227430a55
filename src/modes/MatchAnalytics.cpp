/*
 * Looks the manager up afresh for each event, so no pointer is kept, and an unregistered class
 * counts as no manager.
 */
#include "modes/MatchAnalytics.hpp"

#include "platform/core/Engine.hpp"

namespace sl::analytics {

void send(Engine& engine, std::string_view operation, std::string_view argument) {
    const ClassInfo* manager = engine.classes().find(kManagerClass);
    Behaviour* instance = manager ? engine.findFirst(manager->type) : nullptr;
    if (instance) engine.call(*instance, operation, std::string(argument));
}

}  // namespace sl::analytics
