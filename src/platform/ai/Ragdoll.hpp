#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace sl {

/// The bodies of an agent's limbs, kinematic while it lives (they follow the animation), jointed
/// to each other; `goLimp` hands them to the physics so the body falls and settles.
class Ragdoll final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Ragdoll";
    static void describe(ClassBuilder<Ragdoll>& c);

    /// Makes every body physical, enables every listed collider and untags their objects.
    void goLimp();

    std::vector<BehaviourRef<Rigidbody>> bodies;
    std::vector<BehaviourRef<Collider>> colliders;
};

}  // namespace sl
