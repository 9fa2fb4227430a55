/*
 * Holds one process-wide, unowned hooks pointer and falls back to a do-nothing object while it is
 * null.
 */
#include "platform/ai/AgentHooks.hpp"

namespace sl {
namespace {

AgentHooks defaultHooks;
AgentHooks* installed = nullptr;

}  // namespace

AgentHooks& AgentHooks::current() {
    return installed ? *installed : defaultHooks;
}

void AgentHooks::install(AgentHooks* hooks) {
    installed = hooks;
}

}  // namespace sl
