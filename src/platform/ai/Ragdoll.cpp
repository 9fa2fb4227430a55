#include "platform/ai/Ragdoll.hpp"

#include "platform/ai/AgentMessages.hpp"
#include "platform/core/GameObject.hpp"

namespace sl {

void Ragdoll::describe(ClassBuilder<Ragdoll>& c) {
    c.field("bodies", &Ragdoll::bodies);
    c.field("colliders", &Ragdoll::colliders);
}

void Ragdoll::goLimp() {
    GameObject& root = gameObject();
    for (const BehaviourRef<Rigidbody>& ref : bodies) {
        Rigidbody* body = ref.get();
        if (!body) continue;
        // Each limb hangs from the agent's root from now on: a simulated body writes its own world
        // pose, and one nested in another moving body would be dragged off it by its parent's write.
        if (&body->gameObject() != &root) body->gameObject().setParent(&root);
        body->setKinematic(false);
    }
    for (const BehaviourRef<Collider>& ref : colliders) {
        Collider* collider = ref.get();
        if (!collider) continue;
        collider->setEnabled(true);
        collider->gameObject().setTag(std::string(agents::kUntaggedTag.name));
    }
}

}  // namespace sl
