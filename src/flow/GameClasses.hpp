#pragma once

namespace sl {

class ClassRegistry;

/// Registers every behaviour class of the game, and the engine's own components.
void registerGameClasses(ClassRegistry& registry);

}  // namespace sl
