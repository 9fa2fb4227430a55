/*
 * Turns the colliders a blast caught into a list of distinct victims, looking each one up by its
 * object reference.
 */
#include "platform/ai/BlastVictims.hpp"

#include <algorithm>

#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentHitBox.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

namespace sl {

std::vector<BlastVictim> blastVictims(const std::vector<BlastCatch>& catches) {
    std::vector<BlastVictim> victims;
    for (const BlastCatch& c : catches) {
        GameObject* hurt = &c.collider->gameObject();
        // A hit box with no agent behind it stays its own victim.
        if (const AgentHitBox* part = hurt->getComponent<AgentHitBox>(); part && part->agent())
            hurt = &part->agent()->gameObject();
        const ObjectRef ref = hurt->ref();
        auto known =
            std::find_if(victims.begin(), victims.end(), [&](const BlastVictim& v) { return v.object == ref; });
        // Parts of one agent met at 3.2 and then 1.5 leave a single entry at 1.5.
        if (known == victims.end())
            victims.push_back({ref, c.distance});
        else
            known->distance = std::min(known->distance, c.distance);
    }
    return victims;
}

}  // namespace sl
