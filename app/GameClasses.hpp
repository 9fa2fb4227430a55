#pragma once

namespace sl {

class ClassRegistry;

/// Registers every behaviour class the program knows: the engine's components, then each game
/// folder's own. Throws std::logic_error when a class is registered already.
void registerAllClasses(ClassRegistry& registry);

}  // namespace sl
