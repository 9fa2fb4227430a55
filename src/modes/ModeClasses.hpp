#pragma once

namespace sl {

class ClassRegistry;

/// Registers the behaviour classes of the game modes (the HUD's level properties) and installs the
/// game's agent hooks; throws std::logic_error when a class is registered already.
void registerModeClasses(ClassRegistry& registry);

}  // namespace sl
