#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/AssetLibrary.hpp"
#include "platform/data/RecordFields.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"

namespace sl {

class ContentLibrary;

/// One skin of a weapon: the texture its materials wear and the picture on its button.
struct Skins {
    static const RecordFields<Skins>& fields();

    int pirce = 0;  ///< authored with the skin; skins are not sold for cash
    std::shared_ptr<const Texture> skin;
    std::shared_ptr<const Texture> skinSprite;
};

/// A skin entry: its fields, then both textures, which a skin cannot do without.
template <>
struct FieldCodec<Skins> {
    static void read(const Json& j, Skins& out, FieldReader& r);
    static Json write(const Skins& v) { return Skins::fields().write(v); }
};

/// The skins of one weapon (list index = skin index) and the two materials its models are drawn
/// with; a skin is worn by setting its texture on both. A weapon without skins may name none.
struct WeaponsSkin {
    static const RecordFields<WeaponsSkin>& fields();

    std::string name;  ///< the asset's own name in the skin list
    std::vector<Skins> skins;
    std::shared_ptr<Material> standardMat;
    std::shared_ptr<Material> mobileMat;
};

template <>
struct AssetKind<WeaponsSkin> {
    static constexpr const char* name = "weapon skin list";
    static const std::string& nameOf(const WeaponsSkin& s) { return s.name; }
};

/// Reads weapons/skins.json of `content` ({"skins": {name: {field: value}}}) into its library of
/// skin lists; materials and textures must be loaded first. A missing file adds nothing; a faulty
/// one (an unknown field, a missing texture, skins with no materials to wear them) throws
/// `ContentError` naming the file and the JSON path.
void loadWeaponsSkins(ContentLibrary& content);

}  // namespace sl
