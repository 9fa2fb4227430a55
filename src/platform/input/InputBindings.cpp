/*
 * Lays stored bindings over an input map and writes changed ones back, using the "device:name"
 * text in the store. `applyStored` only reads the store, `rebind` changes both the map and the
 * store, and `bindControl` works out a new list and passes it to `rebind`.
 */
#include "platform/input/InputBindings.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {

std::string InputBindings::prefKey(std::string_view target) {
    return "input.bind." + std::string(target);
}

void InputBindings::applyStored(InputMap& map) const {
    for (const std::string& target : map.bindingTargets()) {
        const std::string key = prefKey(target);
        if (!prefs_.hasKey(key)) continue;
        // The target came from this same map, so `bindingList` finds it and the pointer is not
        // null.
        std::vector<DeviceInput>& controls = *map.bindingList(target);
        // A value of another type reads as the default (the store warns about it).
        const std::string stored = prefs_.getString(key, formatDeviceInputList(controls));
        // An empty stored string is readable and leaves the target with no control.
        DeviceInputParse parsed = parseDeviceInputList(stored);
        if (!parsed.ok()) {
            Log::warning("input bindings: stored " + key + " = \"" + stored + "\" ignored (" + parsed.error +
                         "); the default \"" + formatDeviceInputList(controls) + "\" stays");
            continue;
        }
        controls = std::move(parsed.inputs);
    }
}

bool InputBindings::rebind(InputMap& map, std::string_view target, const std::vector<DeviceInput>& controls) {
    std::vector<DeviceInput>* list = map.bindingList(target);
    // Tested before anything is written, so an unknown target leaves no key in the store.
    if (!list) return false;
    *list = controls;
    prefs_.setString(prefKey(target), formatDeviceInputList(controls));
    return true;
}

bool InputBindings::bindControl(InputMap& map, std::string_view target, const DeviceInput& control) {
    const std::vector<DeviceInput>* current = map.bindingList(target);
    if (!current) return false;
    // A keyboard player rebinding keeps the gamepad's binding, and the other way round.
    std::vector<DeviceInput> controls;
    // Binding key:F on "mouse:left,key:Return,pad:a" keeps only pad:a here and ends as
    // "key:F,pad:a".
    std::copy_if(current->begin(), current->end(), std::back_inserter(controls),
                 [&](const DeviceInput& kept) { return isGamepadInput(kept) != isGamepadInput(control); });
    controls.push_back(control);
    // Labels read keyboard and mouse first, whichever was rebound.
    std::stable_partition(controls.begin(), controls.end(), [](const DeviceInput& c) { return !isGamepadInput(c); });
    return rebind(map, target, controls);
}

}  // namespace sl
