#pragma once

namespace sl {

class ClassRegistry;

/// Registers the agents' minds (soldier, zombie) with `registry`.
void registerMindClasses(ClassRegistry& registry);

}  // namespace sl
