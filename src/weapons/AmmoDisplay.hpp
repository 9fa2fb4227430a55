#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

class weaponselector;

/// Shows the rounds of the weapon `selector` shows, as "loaded / reserve" in `label`; the label
/// hides while the weapon has no gun (empty hands).
class AmmoDisplay final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AmmoDisplay";
    static void describe(ClassBuilder<AmmoDisplay>& c);

    BehaviourRef<weaponselector> selector;
    BehaviourRef<UiText> label;

protected:
    void update() override;
};

}  // namespace sl
