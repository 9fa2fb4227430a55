#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/ui/UiRect.hpp"
#include "weapons/raycastfire.hpp"

namespace sl {

/// Opens the crosshair (its `Rect` on the same object) with the spread: `restSize` reference
/// pixels across, plus `perSpread` for each unit of `firer`'s inaccuracy and `perSpeed` for each
/// unit per second the `body` moves across the ground.
class ReticleSpread final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ReticleSpread";
    static void describe(ClassBuilder<ReticleSpread>& c);

    /// The width the crosshair would have now.
    float spreadSize() const;

    BehaviourRef<raycastfire> firer;
    BehaviourRef<CharacterController> body;
    float restSize = 36.0f;
    float perSpread = 200.0f;
    float perSpeed = 4.0f;

protected:
    void awake() override;
    void update() override;

private:
    BehaviourRef<UiRect> rect_;
};

}  // namespace sl
