#include "platform/render/Material.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/data/PlainReader.hpp"

namespace sl {
namespace {

// Keys of a material entry; anything else is a typo a designer wants to hear about.
void readMaterial(const std::string& name, const Json& j, const MaterialLibrary& library, FieldReader& r, Vec4& color,
                  std::shared_ptr<const Texture>& texture) {
    if (!j.is_object()) r.fail(Fault::WrongType, "a material is {\"color\", \"mainTexture\"}");
    for (const auto& [key, value] : j.items()) {
        FieldReader::Scope at(r, key);
        if (key == "color") {
            FieldCodec<Vec4>::read(value, color, r);
        } else if (key == "mainTexture") {
            std::string textureName;
            FieldCodec<std::string>::read(value, textureName, r);
            texture = library.texture(textureName);
            if (!texture)
                r.fail(Fault::MissingReference, "material " + name + ": no texture called \"" + textureName + "\"");
        } else {
            r.fail(Fault::UnknownField, "a material has color and mainTexture, not " + key);
        }
    }
}

}  // namespace

MaterialLibrary::MaterialLibrary(const std::filesystem::path& file, const std::string& displayName) {
    if (!std::filesystem::exists(file)) return;
    const Json j = readJsonFile(file, displayName);
    ClassRegistry noClasses;
    PlainReader r(displayName, noClasses);
    if (!j.is_object()) r.fail(Fault::WrongType, "the material list is {\"textures\": {...}, \"materials\": {...}}");
    for (const auto& [key, value] : j.items())
        if (key != "textures" && key != "materials") {
            FieldReader::Scope at(r, key);
            r.fail(Fault::UnknownField, "the material list has textures and materials, not " + key);
        }
    if (j.contains("textures")) {
        FieldReader::Scope at(r, "textures");
        if (!j["textures"].is_object()) r.fail(Fault::WrongType, "textures is {name: recipe}");
        for (const auto& [name, recipe] : j["textures"].items()) {
            FieldReader::Scope item(r, name);
            addTexture(std::make_shared<const Texture>(paintTexture(name, recipe, r)));
        }
    }
    if (j.contains("materials")) {
        FieldReader::Scope at(r, "materials");
        if (!j["materials"].is_object()) r.fail(Fault::WrongType, "materials is {name: {color, mainTexture}}");
        for (const auto& [name, entry] : j["materials"].items()) {
            FieldReader::Scope item(r, name);
            Vec4 color{1.0f};
            std::shared_ptr<const Texture> texture;
            readMaterial(name, entry, *this, r, color, texture);
            addMaterial(std::make_shared<Material>(name, color, std::move(texture)));
        }
    }
}

std::shared_ptr<Material> MaterialLibrary::material(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

std::shared_ptr<const Texture> MaterialLibrary::texture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void MaterialLibrary::addMaterial(std::shared_ptr<Material> material) {
    materials_[material->name()] = std::move(material);
}

void MaterialLibrary::addTexture(std::shared_ptr<const Texture> texture) {
    textures_[texture->name] = std::move(texture);
}

}  // namespace sl
