/*
 * Reads the saved field of view once on awake, keeps it for callers and sets it on the Camera.
 */
#include "player/FieldOfViewSetting.hpp"

#include "flow/ProfileKeys.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"

namespace sl {

void FieldOfViewSetting::awake() {
    chosen_ = profile::get(prefs(), profile::FieldOfView);
    if (Camera* camera = gameObject().getComponent<Camera>()) camera->setFieldOfView(chosen_);
}

}  // namespace sl
