#include "player/FieldOfViewSetting.hpp"

#include "flow/ProfileKeys.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"

namespace sl {

void FieldOfViewSetting::awake() {
    if (Camera* camera = gameObject().getComponent<Camera>())
        camera->setFieldOfView(profile::get(prefs(), profile::FieldOfView));
}

}  // namespace sl
