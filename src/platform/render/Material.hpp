#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/data/AssetLibrary.hpp"
#include "platform/render/Texture.hpp"

namespace sl {

/// A colour and a main texture, shared by every model drawn with it: a texture set here shows on
/// all of them at once (weapon skins rely on that).
class Material {
public:
    Material(std::string name, const Vec4& color, std::shared_ptr<const Texture> mainTexture)
        : name_(std::move(name)), color_(color), mainTexture_(std::move(mainTexture)) {}

    const std::string& name() const { return name_; }
    const Vec4& color() const { return color_; }
    void setColor(const Vec4& color) { color_ = color; }
    /// The texture models sample; null draws the plain colour.
    const std::shared_ptr<const Texture>& mainTexture() const { return mainTexture_; }
    /// Replaces the texture for every model using this material until another one is set.
    void setMainTexture(std::shared_ptr<const Texture> texture) { mainTexture_ = std::move(texture); }

private:
    std::string name_;
    Vec4 color_;
    std::shared_ptr<const Texture> mainTexture_;
};

template <>
struct AssetKind<Material> {
    static constexpr const char* name = "material";
    static const std::string& nameOf(const Material& material) { return material.name(); }
};

/// Materials are shared and changeable: a texture set on one shows on every model using it.
using MaterialLibrary = AssetLibrary<Material>;
using TextureLibrary = AssetLibrary<const Texture>;

/// Reads the named materials and procedural textures of render/materials.json ({"textures": {name:
/// recipe}, "materials": {name: {"color": [r, g, b, a], "mainTexture": name}}}, shown in messages as
/// `displayName`) into the material and texture libraries of `assets`. A missing file adds nothing;
/// a faulty one throws `ContentError` naming the file and the JSON path. Needs no window, so
/// headless runs have them too.
void loadMaterials(const std::filesystem::path& file, const std::string& displayName, AssetShelf& assets);

}  // namespace sl
