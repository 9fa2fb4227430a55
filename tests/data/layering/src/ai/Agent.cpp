#include "platform/core/Engine.hpp"
