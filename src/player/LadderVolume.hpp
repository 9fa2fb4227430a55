#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class playercontroller;

/// A box in front of a ladder. While the player's feet are inside it, the player climbs: the
/// ladder fields of `playercontroller` face the object's forward, climb along its up and pull
/// toward its vertical axis at the player's height. Leaving the box clears them.
class LadderVolume final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LadderVolume";
    static void describe(ClassBuilder<LadderVolume>& c);

    /// True while the player is inside the box.
    bool holdsPlayer() const { return holding_; }

protected:
    void update() override;
    void onDisable() override;

private:
    bool contains(const Vec3& worldPoint) const;
    void enter(playercontroller& player);
    void leave();

    /// Edge lengths of the box in local units, its bottom face on the object's origin.
    Vec3 size{1.0f, 3.0f, 1.0f};
    bool holding_ = false;
    BehaviourRef<playercontroller> climber_;
};

}  // namespace sl
