#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class HandHeldGun;

/// The scope of a rifle (on the rifle's model, beside its gun): while the gun aims and the main
/// camera has zoomed to within `tolerance` degrees of the aim field of view, `overlay` shows and
/// the weapon camera is off, so the model does not show through the scope; otherwise, and once
/// the rifle is put away, both are back.
class ScopeOverlay final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ScopeOverlay";
    static void describe(ClassBuilder<ScopeOverlay>& c);

    /// True while looking through the scope.
    bool scoped() const { return scoped_; }

    ObjectRef overlay;
    float tolerance = 2.0f;

protected:
    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    bool zoomedIn() const;
    void show(bool scoped);

    BehaviourRef<HandHeldGun> gun_;
    bool scoped_ = false;
};

}  // namespace sl
