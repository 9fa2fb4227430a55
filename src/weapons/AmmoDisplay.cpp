/*
 * Keeps an ammunition label in step with the weapon in the player's hands. Each update goes from
 * the player object to its weaponselector, from there to the shown weapon and through roundsOf()
 * to the two counts, with nothing remembered between frames.
 */
#include "weapons/AmmoDisplay.hpp"

#include <string>

#include "weapons/GunRounds.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {

void AmmoDisplay::describe(ClassBuilder<AmmoDisplay>& c) {
    c.field("player", &AmmoDisplay::player);
    c.field("label", &AmmoDisplay::label);
}

void AmmoDisplay::update() {
    UiText* text = label.get();
    const GameObject* owner = player.get();
    const weaponselector* inventory = owner ? owner->getComponent<weaponselector>() : nullptr;
    // Without a label or an inventory the label keeps its last state.
    if (!text || !inventory) return;
    const int shown = inventory->shownWeapon();
    // With three weapons only 0 to 2 pass; another index counts as no weapon and hides the label.
    const bool listed = shown >= 0 && shown < static_cast<int>(inventory->Weapons.size());
    const GameObject* weapon = listed ? inventory->Weapons[static_cast<std::size_t>(shown)].get() : nullptr;
    const std::optional<Rounds> rounds = weapon ? roundsOf(*weapon) : std::nullopt;
    text->gameObject().setActive(rounds.has_value());
    if (rounds) text->setText(std::to_string(rounds->loaded) + " / " + std::to_string(rounds->reserve));
}

}  // namespace sl
