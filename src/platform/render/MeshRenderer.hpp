#pragma once

#include <array>
#include <memory>

#include "platform/data/ClassBuilder.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshData.hpp"
#include "platform/render/RenderWorld.hpp"

namespace sl {

template <>
struct EnumNames<MeshShape> {
    static constexpr std::array names{"box", "plane", "cylinder", "capsule", "sphere", "cone"};
};

/// Draws one built-in shape with a material at its object's placement. A static renderer is
/// merged with the other static ones of its material into one buffer; it must not move.
class MeshRenderer final : public RenderComponent<MeshRenderer> {
public:
    static constexpr std::string_view kClassName = "MeshRenderer";
    static void describe(ClassBuilder<MeshRenderer>& c);
    static LiveSet<MeshRenderer>& listIn(RenderWorld& world) { return world.meshes; }

    MeshShape mesh() const { return mesh_; }
    void setMesh(MeshShape mesh) { mesh_ = mesh; }
    /// The shared material; null draws the renderer's default white.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material);
    bool isStatic() const { return static_; }
    /// Marks the renderer static or dynamic; only for renderers that are not yet enabled.
    void setStatic(bool isStatic) { static_ = isStatic; }
    /// False for static scenery only seen from afar (a skyline, a street far below): its faces
    /// keep the light of their corners instead of being cut into cells for the bake.
    bool bakeDetail() const { return bakeDetail_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    MeshShape mesh_ = MeshShape::Box;
    std::shared_ptr<Material> material_;
    bool static_ = false;
    bool bakeDetail_ = true;
};

}  // namespace sl
