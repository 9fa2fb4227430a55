#pragma once

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "weapons/raycastfire.hpp"

namespace sl {

/// The knife: on "melee" it plays its clip player's default clip and, halfway through it, strikes
/// through `firer`'s melee ray and plays `swish`.
class MeleeStrike final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "MeleeStrike";
    static void describe(ClassBuilder<MeleeStrike>& c);

    /// Starts one strike; a strike under way starts again from its beginning.
    void melee();

    BehaviourRef<raycastfire> firer;
    BehaviourRef<AudioSource> swish;

private:
    Routine striking();

    RoutineHandle strike_;
};

}  // namespace sl
