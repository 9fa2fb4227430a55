/*
 * Checks in lateUpdate whether the gun looks through its scope, then switches the overlay and the
 * weapon camera in opposite directions.
 */
#include "weapons/ScopeOverlay.hpp"

#include <cmath>

#include "platform/render/Camera.hpp"
#include "weapons/GunSteps.hpp"
#include "weapons/HandHeldGun.hpp"

namespace sl {

void ScopeOverlay::describe(ClassBuilder<ScopeOverlay>& c) {
    c.field("overlay", &ScopeOverlay::overlay);
    c.field("tolerance", &ScopeOverlay::tolerance);
    c.runtime("scoped", &ScopeOverlay::scoped_);
}

void ScopeOverlay::awake() {
    gun_ = gameObject().getComponent<HandHeldGun>();
}

bool ScopeOverlay::zoomedIn() const {
    const HandHeldGun* gun = gun_.get();
    if (!gun || !gun->aiming()) return false;
    const GameObject* eye = gun->recoilCamera.get();
    const Camera* main = eye ? eye->getComponent<Camera>() : nullptr;
    // aiming() tells only where the view is heading, so the main camera's present field of view is
    // compared too; the overlay waits until the zoom has nearly ended.
    return main && std::abs(main->fieldOfView() - inChosenView(*eye, gun->aimFOV, gun->normalFOV)) <= tolerance;
}

void ScopeOverlay::lateUpdate() {
    show(zoomedIn());
}

void ScopeOverlay::onDisable() {
    // No lateUpdate follows once disabled, so the weapon camera would otherwise stay off.
    show(false);
}

void ScopeOverlay::show(bool scoped) {
    scoped_ = scoped;
    setActiveIfPresent(overlay, scoped);
    if (const HandHeldGun* gun = gun_.get())
        if (Camera* weaponCamera = gun->weaponcamera.get()) weaponCamera->setEnabled(!scoped);
}

}  // namespace sl
