#pragma once

#include "platform/core/ClassInfo.hpp"

namespace sl {

/// Registers the navigation behaviours: the walkable surface and its off-mesh links.
void registerNavClasses(ClassRegistry& registry);

}  // namespace sl
