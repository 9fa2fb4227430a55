#include <vector>

#include "FrameHooks.hpp"
#include "flow/ProfileKeys.hpp"
#include "player/playercontroller.hpp"
