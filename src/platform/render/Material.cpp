/*
 * Fills the texture and material libraries from one JSON file. Unknown keys are refused at each
 * level that is read here, and a scope is opened around each key so that a message can tell where
 * in the file the fault lies. Textures are painted from their recipes first, then each material is
 * built from a colour and a texture looked up by name. Entries added before a faulty one stay in
 * the libraries.
 */
#include "platform/render/Material.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/data/PlainReader.hpp"

namespace sl {
namespace {

// Keys of a material entry; anything else is a typo a designer wants to hear about.
void readMaterial(const Json& j, FieldReader& r, Vec4& color, std::shared_ptr<const Texture>& texture) {
    if (!j.is_object()) r.fail(Fault::WrongType, "a material is {\"color\", \"mainTexture\"}");
    for (const auto& [key, value] : j.items()) {
        // Lives for one turn of the loop, so a fault in the value is reported under this key.
        FieldReader::Scope at(r, key);
        if (key == "color") {
            FieldCodec<Vec4>::read(value, color, r);
        } else if (key == "mainTexture") {
            FieldCodec<std::shared_ptr<const Texture>>::read(value, texture, r);
        } else {
            r.fail(Fault::UnknownField, "a material has color and mainTexture, not " + key);
        }
    }
}

}  // namespace

void loadMaterials(const std::filesystem::path& file, const std::string& displayName, AssetShelf& assets) {
    TextureLibrary& textures = assets.library<const Texture>();
    MaterialLibrary& materials = assets.library<Material>();
    if (!std::filesystem::exists(file)) return;
    const Json j = readJsonFile(file, displayName);
    ClassRegistry noClasses;
    // Materials name their textures the way scenes name materials.
    PlainReader r(displayName, noClasses, &assets);
    if (!j.is_object()) r.fail(Fault::WrongType, "the material list is {\"textures\": {...}, \"materials\": {...}}");
    // Checked before anything is added. Without this a misspelt section would just not be found
    // below, and its entries would be missing with no message.
    for (const auto& [key, value] : j.items())
        if (key != "textures" && key != "materials") {
            FieldReader::Scope at(r, key);
            r.fail(Fault::UnknownField, "the material list has textures and materials, not " + key);
        }
    // Textures come before materials whatever their order in the file, because a material's
    // `mainTexture` is a name that has to be found.
    if (j.contains("textures")) {
        FieldReader::Scope at(r, "textures");
        if (!j["textures"].is_object()) r.fail(Fault::WrongType, "textures is {name: recipe}");
        for (const auto& [name, recipe] : j["textures"].items()) {
            FieldReader::Scope item(r, name);
            textures.add(std::make_shared<const Texture>(paintTexture(name, recipe, r)));
        }
    }
    if (j.contains("materials")) {
        FieldReader::Scope at(r, "materials");
        if (!j["materials"].is_object()) r.fail(Fault::WrongType, "materials is {name: {color, mainTexture}}");
        for (const auto& [name, entry] : j["materials"].items()) {
            FieldReader::Scope item(r, name);
            // Declared anew for each entry, so a key left out means white or no texture, not the
            // value of the material before.
            Vec4 color{1.0f};
            std::shared_ptr<const Texture> texture;
            readMaterial(entry, r, color, texture);
            materials.add(std::make_shared<Material>(name, color, std::move(texture)));
        }
    }
}

}  // namespace sl
