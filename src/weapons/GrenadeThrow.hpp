#pragma once

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class ObjectTemplate;

/// The grenade hand: on "throwstuff" it plays its clip player's default clip and, `release` of the
/// way through it, lets a copy of `grenade` go at `throwPoint`, flying along `aim`'s forward at
/// `throwSpeed` and upward at `upwardSpeed`.
class GrenadeThrow final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "GrenadeThrow";
    static void describe(ClassBuilder<GrenadeThrow>& c);

    /// Starts one throw; a throw already under way starts again from its beginning.
    void throwstuff();

    std::shared_ptr<const ObjectTemplate> grenade;
    ObjectRef throwPoint;
    ObjectRef aim;
    float throwSpeed = 12.0f;
    float upwardSpeed = 3.0f;
    /// The share of the throw clip's length at which the grenade leaves the hand.
    float release = 0.5f;

private:
    Routine throwing();
    void letGo();

    RoutineHandle throw_;
};

}  // namespace sl
