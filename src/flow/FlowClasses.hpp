#pragma once

namespace sl {

class ClassRegistry;

/// Registers the behaviour classes of the game flow (mode, scene sequence, level life cycle); throws std::logic_error
/// when one is registered already.
void registerFlowClasses(ClassRegistry& registry);

}  // namespace sl
