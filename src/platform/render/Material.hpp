#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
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

/// The named materials and procedural textures of the content folder, read once from
/// render/materials.json: {"textures": {name: recipe}, "materials": {name: {"color": [r, g, b, a],
/// "mainTexture": name}}}. A missing file gives an empty library; a faulty one throws
/// `ContentError` naming the file and JSON path. Needs no window, so headless runs have it too.
class MaterialLibrary {
public:
    MaterialLibrary() = default;
    /// Reads `file`, shown in messages as `displayName`.
    MaterialLibrary(const std::filesystem::path& file, const std::string& displayName);

    /// The material called `name`, or null.
    std::shared_ptr<Material> material(const std::string& name) const;
    /// The texture called `name`, or null.
    std::shared_ptr<const Texture> texture(const std::string& name) const;
    /// Adds or replaces a material (for code-built scenes and tests).
    void addMaterial(std::shared_ptr<Material> material);
    void addTexture(std::shared_ptr<const Texture> texture);

private:
    std::map<std::string, std::shared_ptr<Material>> materials_;
    std::map<std::string, std::shared_ptr<const Texture>> textures_;
};

}  // namespace sl
