#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/DeviceInput.hpp"
#include "platform/input/InputMap.hpp"

namespace sl {

class PrefStore;

/// The player's own bindings, kept in the profile as strings under "input.bind." + target
/// ("input.bind.Fire1" = "mouse:left,key:Return", "input.bind.Horizontal.negative" = "key:A").
/// Stored values are laid over the designer's map; a stored value that does not read is left in
/// the store untouched and ignored with a warning, so the default stays.
class InputBindings {
public:
    explicit InputBindings(PrefStore& prefs) : prefs_(prefs) {}

    /// The profile key of rebinding target `target`.
    static std::string prefKey(std::string_view target);
    /// Replaces every target of `map` that has a readable stored value with that value.
    void applyStored(InputMap& map) const;
    /// Binds `target` of `map` to `controls` and stores it; false (nothing changed) when `map` has
    /// no such target.
    bool rebind(InputMap& map, std::string_view target, const std::vector<DeviceInput>& controls);
    /// Binds `control` to `target` of `map` in place of the target's controls of the same kind of
    /// device (keyboard and mouse, or gamepad), keeping the others, and stores it; false (nothing
    /// changed) when `map` has no such target.
    bool bindControl(InputMap& map, std::string_view target, const DeviceInput& control);

private:
    PrefStore& prefs_;
};

}  // namespace sl
