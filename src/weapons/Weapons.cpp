/*
 * Ties the JSON field names of a weapon entry to the members of Weapons and fills the content
 * library with one shared record per entry. loadWeapons builds the field table once through
 * describe, then applies that table to each entry as the list is read.
 */
#include "weapons/Weapons.hpp"

#include "platform/data/ContentLibrary.hpp"
#include "platform/data/ContentReader.hpp"

namespace sl {
namespace {

// The paired lists serve shot side 0 and shot side 1.
constexpr FieldRules kBothSides{.minCount = 2};

}  // namespace

// The strings are the keys the weapon list uses, so changing one here means changing the content
// too. A new member needs its own row to be filled from JSON. Live state such as currentammo,
// isreloading, nextField and fireleft is listed beside the fixed values, so an entry can also set
// the state a weapon starts in. Lists indexed by shot side carry kBothSides, which asks for at
// least two entries.
void Weapons::describe(RecordFields<Weapons>& r) {
    r.field("WeaponName", &Weapons::WeaponName)
        .field("weaponType", &Weapons::weaponType)
        .field("normalposition", &Weapons::normalposition)
        .field("aimposition", &Weapons::aimposition)
        .field("retractPos", &Weapons::retractPos)
        .field("aimFOV", &Weapons::aimFOV)
        .field("normalFOV", &Weapons::normalFOV)
        .field("weaponnormalFOV", &Weapons::weaponnormalFOV)
        .field("weaponaimFOV", &Weapons::weaponaimFOV)
        .field("speed", &Weapons::speed)
        .field("mySoundSource", &Weapons::mySoundSource)
        .field("fireSoundSource", &Weapons::fireSoundSource, kBothSides)
        .field("handshell", &Weapons::handshell)
        .field("emptySound", &Weapons::emptySound)
        .field("fireSound", &Weapons::fireSound)
        .field("readySound", &Weapons::readySound)
        .field("reloadSound", &Weapons::reloadSound)
        .field("pumpSound", &Weapons::pumpSound)
        .field("reloadonceSound", &Weapons::reloadonceSound)
        .field("reloadlastSound", &Weapons::reloadlastSound)
        .field("projectilecount", &Weapons::projectilecount)
        .field("inaccuracy", &Weapons::inaccuracy)
        .field("spreadNormal", &Weapons::spreadNormal)
        .field("spreadAim", &Weapons::spreadAim)
        .field("force", &Weapons::force)
        .field("damage", &Weapons::damage)
        .field("range", &Weapons::range)
        .field("smoothdamping", &Weapons::smoothdamping)
        .field("recoil", &Weapons::recoil)
        .field("maxrecoil", &Weapons::maxrecoil)
        .field("fireAnimSpeed", &Weapons::fireAnimSpeed)
        .field("fireAnim", &Weapons::fireAnim, kBothSides)
        .field("reloadAnim", &Weapons::reloadAnim)
        .field("reloadonceAnim", &Weapons::reloadonceAnim)
        .field("reloadlastAnim", &Weapons::reloadlastAnim)
        .field("readyAnim", &Weapons::readyAnim)
        .field("pumpAnim", &Weapons::pumpAnim)
        .field("hideAnim", &Weapons::hideAnim)
        .field("shell", &Weapons::shell)
        .field("shellPos", &Weapons::shellPos, kBothSides)
        .field("shellejectdelay", &Weapons::shellejectdelay)
        .field("ammo", &Weapons::ammo)
        .field("currentammo", &Weapons::currentammo)
        .field("clipSize", &Weapons::clipSize)
        .field("muzzle", &Weapons::muzzle, kBothSides)
        .field("muzzlesmoke", &Weapons::muzzlesmoke, kBothSides)
        .field("weaponcamera", &Weapons::weaponcamera)
        .field("recoilCamera", &Weapons::recoilCamera)
        .field("runXrotation", &Weapons::runXrotation)
        .field("runYrotation", &Weapons::runYrotation)
        .field("runposition", &Weapons::runposition)
        .field("nextField", &Weapons::nextField)
        .field("weaponnextfield", &Weapons::weaponnextfield)
        .field("wantedrotation", &Weapons::wantedrotation)
        .field("canaim", &Weapons::canaim)
        .field("canfire", &Weapons::canfire)
        .field("canreload", &Weapons::canreload)
        .field("retract", &Weapons::retract)
        .field("isreloading", &Weapons::isreloading)
        .field("grenadethrower", &Weapons::grenadethrower)
        .field("meleeweapon", &Weapons::meleeweapon)
        .field("rayfirer", &Weapons::rayfirer)
        .field("player", &Weapons::player)
        .field("fireleft", &Weapons::fireleft)
        // weaponfirer, playercontrol, cameracontroller and myanimation are resolved, never authored.
        .field("inventory", &Weapons::inventory)
        .field("autoShootDistance", &Weapons::autoShootDistance);
}

void loadWeapons(ContentLibrary& content) {
    RecordFields<Weapons> fields;
    Weapons::describe(fields);
    AssetLibrary<Weapons>& records = content.assets().library<Weapons>();
    // The callback holds the field table and the library by reference, and the table is a local,
    // so the callback must not be kept beyond this call.
    readContentList(content, "weapons/weapons.json", "weapons",
                    [&](const std::string& name, const Json& entry, FieldReader& r) {
                        // Each entry gets a new record that starts from the defaults in Weapons,
                        // so nothing carries over from the entry before.
                        auto record = std::make_shared<Weapons>();
                        // This is the entry's key in the list, distinct from the WeaponName field.
                        // AssetKind returns it as the record's name, so it is set before the
                        // library receives the record.
                        record->name = name;
                        fields.read(entry, *record, r);
                        // The record is added only after its fields are read: if reading throws,
                        // the half-filled record never reaches the library, while records added
                        // earlier are not taken back here.
                        records.add(std::move(record));
                    });
}

}  // namespace sl
