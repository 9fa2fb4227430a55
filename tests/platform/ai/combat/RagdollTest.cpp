// A ragdoll of jointed boxes: kinematic while it lives, it falls and settles on the floor once
// limp, its limbs held together by their joints; a joint lets go when a body leaves the world.

#include <gtest/gtest.h>

#include <algorithm>

#include "CombatTestSupport.hpp"
#include "platform/physics/CharacterJoint.hpp"

namespace sl {
namespace {

class RagdollTest : public test::CombatTest {
protected:
    /// A limb box of `size` at `position` under `parent`, kinematic, jointed to `to` at its top
    /// (`side` 1) or bottom (-1), where it meets that limb.
    Rigidbody& part(const std::string& name, const Vec3& position, const Vec3& size, GameObject* parent,
                    Rigidbody* to = nullptr, float side = 1.0f) {
        GameObject& object = box(name, position, size, 0, parent);
        Rigidbody& body = engine_.addBehaviour<Rigidbody>(object);
        body.setKinematic(true);
        if (to) {
            CharacterJoint& joint = engine_.addBehaviour<CharacterJoint>(object);
            joint.connectedBody = to;
            joint.anchor = {0.0f, side * size.y * 0.5f, 0.0f};
            // Where the joint sits as the limb it hangs from sees it, to check it holds later.
            anchors_.push_back(glm::inverse(to->gameObject().localToWorld()) *
                               glm::vec4(object.transformPoint(joint.anchor), 1.0f));
        }
        ragdoll_->bodies.push_back(&body);
        ragdoll_->colliders.push_back(object.getComponent<Collider>());
        return body;
    }
    /// A body of five boxes, each limb a child of the one it hangs from, standing above the floor.
    void build() {
        GameObject& root = engine_.createObject("Fallen");
        ragdoll_ = &engine_.addBehaviour<Ragdoll>(root);
        Rigidbody& hips = part("Hips", {0.0f, 3.0f, 0.0f}, {0.5f, 0.3f, 0.3f}, &root);
        Rigidbody& chest = part("Chest", {0.0f, 3.5f, 0.0f}, {0.5f, 0.6f, 0.3f}, &hips.gameObject(), &hips, -1.0f);
        part("Head", {0.0f, 4.0f, 0.0f}, Vec3(0.3f), &chest.gameObject(), &chest, -1.0f);
        Rigidbody& thigh = part("Thigh", {0.15f, 2.6f, 0.0f}, {0.2f, 0.5f, 0.2f}, &hips.gameObject(), &hips);
        part("Shin", {0.15f, 2.05f, 0.0f}, {0.18f, 0.5f, 0.18f}, &thigh.gameObject(), &thigh);
        bodies_ = ragdoll_->bodies;
        // Listed from the extremities in, so that the limp body cannot rely on parents going first.
        std::reverse(ragdoll_->bodies.begin(), ragdoll_->bodies.end());
    }
    std::vector<CharacterJoint*> joints() const {
        std::vector<CharacterJoint*> all;
        for (const auto& body : bodies_)
            if (auto* j = body->gameObject().getComponent<CharacterJoint>()) all.push_back(j);
        return all;
    }

    Ragdoll* ragdoll_ = nullptr;
    std::vector<BehaviourRef<Rigidbody>> bodies_;
    std::vector<Vec3> anchors_;  ///< each joint's, in the space of the limb it hangs from
};

TEST_F(RagdollTest, StandsWhileKinematicThenFallsAndSettlesOnTheFloor) {
    box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    build();
    seconds(1.0);
    EXPECT_NEAR(bodies_[0]->gameObject().position().y, 3.0f, 1e-4f) << "kinematic limbs keep to their objects";

    ragdoll_->goLimp();
    seconds(5.0);
    for (const auto& body : bodies_) {
        const GameObject& limb = body->gameObject();
        SCOPED_TRACE(limb.name());
        EXPECT_FALSE(body->isKinematic());
        EXPECT_LT(glm::length(body->velocity()), 0.1f) << "at rest";
        EXPECT_GT(limb.position().y, 0.0f) << "above the floor";
        EXPECT_LT(limb.position().y, 0.6f) << "lying on it";
    }
    const std::vector<CharacterJoint*> all = joints();
    ASSERT_EQ(all.size(), anchors_.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const CharacterJoint& joint = *all[i];
        SCOPED_TRACE(joint.gameObject().name());
        EXPECT_TRUE(joint.connected());
        // Both limbs still meet at the joint.
        const Vec3 seenByLimb = joint.gameObject().transformPoint(joint.anchor);
        const Vec3 seenByParent = joint.connectedBody->gameObject().transformPoint(anchors_[i]);
        EXPECT_LT(glm::distance(seenByLimb, seenByParent), 0.05f);
    }
}

TEST_F(RagdollTest, AJointLetsGoWhenABodyLeavesAndHoldsAgainWhenItReturns) {
    build();
    ragdoll_->goLimp();
    // The hips hang in the air, so only the joints keep the rest from falling.
    Rigidbody& hips = *bodies_[0].get();
    hips.setKinematic(true);
    frames(1);
    const std::vector<CharacterJoint*> all = joints();
    ASSERT_TRUE(std::all_of(all.begin(), all.end(), [](const CharacterJoint* j) { return j->connected(); }));

    GameObject& chest = bodies_[1]->gameObject();
    chest.setActive(false);
    EXPECT_FALSE(chest.getComponent<CharacterJoint>()->connected());
    EXPECT_FALSE(bodies_[2]->gameObject().getComponent<CharacterJoint>()->connected())
        << "the head's joint to the chest went with the chest";
    chest.setActive(true);
    frames(1);
    EXPECT_TRUE(chest.getComponent<CharacterJoint>()->connected());

    seconds(2.0);
    EXPECT_LT(glm::distance(chest.position(), hips.gameObject().position()), 0.7f) << "held up by the hips";
}

}  // namespace
}  // namespace sl
