#include "flow/Spine.hpp"

#include "modes/InGameProperties.hpp"
#include "platform/core/Engine.hpp"
