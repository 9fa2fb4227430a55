/*
 * Turns the weapon skin content into `WeaponsSkin` lists in the content's asset library. Each
 * entry is read through the field tables, with the `Skins` codec handling its skins one by one,
 * and the list is then checked as a whole before it is added. A skin lacking a texture, or skins
 * lacking a material, is reported at the field concerned.
 */
#include "menus/WeaponsSkin.hpp"

#include "platform/data/ContentLibrary.hpp"
#include "platform/data/ContentReader.hpp"

namespace sl {
namespace {

void requireTexture(const std::shared_ptr<const Texture>& texture, const char* field, FieldReader& r) {
    if (texture) return;
    // The scope puts the field's name on the path while the fault is raised, so the message leads
    // to the field and not just to the skin.
    FieldReader::Scope at(r, field);
    r.fail(Fault::MissingReference, std::string("a skin needs its ") + field + " texture");
}

// Skins are worn through both materials: a list with skins and a material missing would leave
// one quality level in the factory finish.
void requireMaterials(const WeaponsSkin& list, FieldReader& r) {
    if (list.skins.empty()) return;
    for (const auto& [field, material] : {std::pair{"standardMat", &list.standardMat}, {"mobileMat", &list.mobileMat}})
        if (!*material) {
            FieldReader::Scope at(r, field);
            r.fail(Fault::MissingReference, "a weapon with skins needs its material " + std::string(field));
        }
}

}  // namespace

const RecordFields<Skins>& Skins::fields() {
    static const RecordFields<Skins> described = [] {
        RecordFields<Skins> r;
        // These strings are the keys in the JSON, so `pirce` must match the content: renaming it
        // here alone would turn existing entries into unknown fields.
        r.field("pirce", &Skins::pirce).field("skin", &Skins::skin).field("skinSprite", &Skins::skinSprite);
        return r;
    }();
    return described;
}

void FieldCodec<Skins>::read(const Json& j, Skins& out, FieldReader& r) {
    Skins::fields().read(j, out, r);
    requireTexture(out.skin, "skin", r);
    requireTexture(out.skinSprite, "skinSprite", r);
}

const RecordFields<WeaponsSkin>& WeaponsSkin::fields() {
    static const RecordFields<WeaponsSkin> described = [] {
        RecordFields<WeaponsSkin> r;
        r.field("skins", &WeaponsSkin::skins)
            .field("standardMat", &WeaponsSkin::standardMat)
            .field("mobileMat", &WeaponsSkin::mobileMat);
        return r;
    }();
    return described;
}

void loadWeaponsSkins(ContentLibrary& content) {
    AssetLibrary<const WeaponsSkin>& lists = content.assets().library<const WeaponsSkin>();
    readContentList(content, "weapons/skins.json", "skins",
                    [&](const std::string& name, const Json& entry, FieldReader& r) {
                        auto list = std::make_shared<WeaponsSkin>();
                        // `AssetKind` reads the asset's name from here, so it is set before the
                        // list is added.
                        list->name = name;
                        WeaponsSkin::fields().read(entry, *list, r);
                        // Needs the finished skin list and materials, hence after the field read.
                        requireMaterials(*list, r);
                        lists.add(std::move(list));
                    });
}

}  // namespace sl
