#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

/// Shows the rounds of the weapon the `player`'s inventory shows, as "loaded / reserve" in
/// `label`; the label hides while the weapon has no gun (empty hands).
class AmmoDisplay final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AmmoDisplay";
    static void describe(ClassBuilder<AmmoDisplay>& c);

    ObjectRef player;
    BehaviourRef<UiText> label;

protected:
    void update() override;
};

}  // namespace sl
