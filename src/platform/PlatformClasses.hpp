#pragma once

namespace sl {

class ClassRegistry;

/// Registers the engine's own components (text, image, slider, button, audio source).
void registerPlatformClasses(ClassRegistry& registry);

}  // namespace sl
