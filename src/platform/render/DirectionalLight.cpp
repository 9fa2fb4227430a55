/*
 * Names the light's stored values for the class builder, and packs the direction, colour and grid
 * size into the structs that baking takes.
 */
#include "platform/render/DirectionalLight.hpp"

#include <glm/geometric.hpp>

namespace sl {

void DirectionalLight::describe(ClassBuilder<DirectionalLight>& c) {
    c.field("color", &DirectionalLight::color_);
    c.field("intensity", &DirectionalLight::intensity_);
    c.field("ambientColor", &DirectionalLight::ambientColor_);
    c.field("fogColor", &DirectionalLight::fogColor_);
    c.field("fogStart", &DirectionalLight::fogStart_);
    c.field("fogEnd", &DirectionalLight::fogEnd_);
    c.field("bounce", &DirectionalLight::bounce_);
    c.field("bakeCellSize", &DirectionalLight::bakeCellSize_);
}

SkyLight DirectionalLight::skyLight() const {
    // A colour of (1, 0.96, 0.88) at intensity 2 goes in as (2, 1.92, 1.76), so intensity is not
    // passed separately.
    return {glm::normalize(direction()), radiance(), ambientColor_, bounce_};
}

BakeSettings DirectionalLight::bakeSettings() const {
    BakeSettings settings;
    settings.cellSize = bakeCellSize_;
    return settings;
}

}  // namespace sl
