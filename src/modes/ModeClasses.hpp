#pragma once

namespace sl {

class ClassRegistry;

/// Registers the behaviour classes of the game modes (the HUD's level properties); throws std::logic_error when one is
/// registered already.
void registerModeClasses(ClassRegistry& registry);

}  // namespace sl
