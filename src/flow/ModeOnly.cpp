/*
 * Deactivates its object on creation unless `modes` holds the current game mode; an empty list
 * hides it in every mode.
 */
#include "flow/ModeOnly.hpp"

#include <algorithm>

#include "flow/ApplicationController.hpp"
#include "platform/core/GameObject.hpp"

namespace sl {

void ModeOnly::describe(ClassBuilder<ModeOnly>& c) {
    c.field("modes", &ModeOnly::modes);
}

void ModeOnly::awake() {
    if (std::find(modes.begin(), modes.end(), ApplicationController::modeTypes) == modes.end())
        gameObject().setActive(false);
}

}  // namespace sl
