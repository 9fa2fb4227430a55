#pragma once

#include <optional>

namespace sl {

class GameObject;

/// The rounds of a gun: in its magazine and in reserve.
struct Rounds {
    int loaded = 0;
    int reserve = 0;
};

/// The rounds of the gun behaviour `weapon` carries (a hand-held gun or a data-driven weapon's
/// record); nullopt for a model without a gun, such as empty hands.
std::optional<Rounds> roundsOf(const GameObject& weapon);

/// The rounds after the middle of a reload that began with `oldammo` loaded: the magazine takes
/// what the reserve can give up to `clipSize` (rounds left in it are not returned to the reserve),
/// except that a magazine counted below 0 comes back as `clipSize` minus that count.
Rounds reloadedRounds(int clipSize, int oldammo, int ammo);

}  // namespace sl
