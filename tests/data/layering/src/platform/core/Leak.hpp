#pragma once

#include "flow/GameManager.hpp"
#include "platform/core/Engine.hpp"
