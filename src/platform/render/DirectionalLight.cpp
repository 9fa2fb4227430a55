#include "platform/render/DirectionalLight.hpp"

namespace sl {

void DirectionalLight::describe(ClassBuilder<DirectionalLight>& c) {
    c.field("color", &DirectionalLight::color_);
    c.field("intensity", &DirectionalLight::intensity_);
    c.field("ambientColor", &DirectionalLight::ambientColor_);
    c.field("fogColor", &DirectionalLight::fogColor_);
    c.field("fogStart", &DirectionalLight::fogStart_);
    c.field("fogEnd", &DirectionalLight::fogEnd_);
}

}  // namespace sl
