/*
 * Tells the render world that its static meshes changed whenever a static renderer is enabled,
 * disabled or given another material.
 */
#include "platform/render/MeshRenderer.hpp"

namespace sl {

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& c) {
    c.field("mesh", &MeshRenderer::mesh_);
    c.field("material", &MeshRenderer::material_);
    c.field("static", &MeshRenderer::static_);
    c.field("bakeDetail", &MeshRenderer::bakeDetail_);
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Without a world the material is only stored; `onEnable` tells the world once there is one.
    if (static_ && world()) world()->staticMeshesChanged();
}

void MeshRenderer::onEnable() {
    RenderComponent::onEnable();
    if (static_ && world()) world()->staticMeshesChanged();
}

void MeshRenderer::onDisable() {
    if (static_ && world()) world()->staticMeshesChanged();
    RenderComponent::onDisable();
}

}  // namespace sl
