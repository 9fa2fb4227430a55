#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "weapons/raycastfire.hpp"

namespace sl {

/// Shows `marker` (a cross on the crosshair) for `showSeconds` of game time whenever a ray of one
/// of `firers` strikes an agent's hit box.
class HitMarker final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "HitMarker";
    static void describe(ClassBuilder<HitMarker>& c);

    std::vector<BehaviourRef<raycastfire>> firers;
    ObjectRef marker;
    float showSeconds = 0.15f;

protected:
    void start() override;
    void update() override;

private:
    int hitsSoFar() const;

    int seenHits_ = 0;
    float showing_ = 0.0f;  ///< seconds left to show the marker
};

}  // namespace sl
