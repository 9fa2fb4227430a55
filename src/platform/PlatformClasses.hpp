#pragma once

namespace sl {

class ClassRegistry;

/// Registers the engine's own components (UI widgets, audio, colliders and bodies, renderers, clip
/// players and animators); throws std::logic_error when one is registered already.
void registerPlatformClasses(ClassRegistry& registry);

}  // namespace sl
