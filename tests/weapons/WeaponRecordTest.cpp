// Weapon records: read and checked through their field descriptions, their links to scene
// objects resolved by the weapon that runs them, and the shipped records against the gameplay
// scene.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "WeaponRig.hpp"
#include "flow/SceneIndex.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/ContentError.hpp"

namespace sl {
namespace {

/// A content folder of its own with one weapon list, a case template and the game's classes.
class WeaponList : public ::testing::Test {
protected:
    WeaponList() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests that run side by side out of each other's
        // folders. The name of a parameterized test contains a slash, which adds a folder level;
        // create_directories makes the missing parents.
        root_ = std::filesystem::temp_directory_path() /
                ("strikeline-weapons-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        std::filesystem::create_directories(root_ / "weapons");
        std::filesystem::create_directories(root_ / "anim");
        std::ofstream(root_ / "scenes/build.json") << R"({"scenes": ["unbuilt"]})";
        std::ofstream(root_ / "templates/brass.json") << R"({"name": "Brass"})";
        // The two clips and the brass template are the only assets a record here can name; the
        // faulty cases rely on "nope" not being among them.
        std::ofstream(root_ / "anim/clips.json")
            << R"({"clips": {"shot_l": {"length": 0.1, "tracks": []}, "shot_r": {"length": 0.1, "tracks": []}}})";
        registerAllClasses(classes_);
    }
    ~WeaponList() override { std::filesystem::remove_all(root_); }

    /// Loads the weapon list `text` into a fresh content library.
    std::unique_ptr<ContentLibrary> load(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the list is fully on disk
        // before the library below reads it. Writing it again replaces the earlier list.
        std::ofstream(root_ / "weapons/weapons.json") << text;
        auto content = std::make_unique<ContentLibrary>(root_, classes_);
        loadPlatformAssets(*content);
        loadGameAssets(*content);
        return content;
    }

    std::filesystem::path root_;
    ClassRegistry classes_;
};

// Covers three kinds of field: plain values, names turned into loaded assets (clips and a
// template), and links to scene objects, which stay paths because no scene exists here.
TEST_F(WeaponList, ReadsEachRecordOverItsDefaults) {
    const auto content = load(R"({"weapons": {"pump": {
        "WeaponName": "Pump", "weaponType": "ShotGun", "projectilecount": 8, "spreadNormal": 0.12,
        "fireAnim": ["shot_l", "shot_r"], "shell": "brass",
        "muzzle": ["Player/Gun/Muzzle", "Player/Gun/Muzzle"], "player": "Player"}}})");
    const std::shared_ptr<Weapons> pump = content->assets().find<Weapons>("pump");
    ASSERT_TRUE(pump);
    EXPECT_EQ(pump->weaponType, WeaponType::ShotGun);
    EXPECT_EQ(pump->projectilecount, 8);
    EXPECT_FLOAT_EQ(pump->spreadNormal, 0.12f);
    // Stops the test if the count is wrong, since the next line indexes the second clip.
    ASSERT_EQ(pump->fireAnim.size(), 2u);
    EXPECT_EQ(pump->fireAnim[1]->name, "shot_r");
    ASSERT_TRUE(pump->shell);
    // The template goes by its file name, brass.json, not by the "Brass" written inside it.
    EXPECT_EQ(pump->shell->name(), "brass");
    EXPECT_EQ(pump->muzzle[0].path, "Player/Gun/Muzzle");
    EXPECT_EQ(pump->player.path, "Player");
    // Untouched fields keep a new record's values.
    EXPECT_EQ(pump->currentammo, 20);
    EXPECT_EQ(pump->clipSize, 20);
    EXPECT_EQ(pump->ammo, 200);
    EXPECT_FLOAT_EQ(pump->damage, 50.0f);
    EXPECT_FLOAT_EQ(pump->normalFOV, 65.0f);
}

struct RecordFault {
    const char* label;
    // Raw JSON for the whole record, not only its fields, so that a case can also put an array
    // where the object belongs.
    const char* fields;
    Fault fault;
    const char* jsonPath;
};

class RecordFaults : public WeaponList, public ::testing::WithParamInterface<RecordFault> {};

TEST_P(RecordFaults, AreReportedWithTheFileAndTheJsonPath) {
    // For the wrong_type case this gives {"weapons": {"pistol": {"damage": "lots"}}}, and the
    // error must point at /weapons/pistol/damage.
    const std::string text = std::string(R"({"weapons": {"pistol": )") + GetParam().fields + "}}";
    try {
        load(text);
        // Reached only if load() did not throw. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "the faulty record was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.fault(), GetParam().fault) << e.what();
        EXPECT_EQ(e.jsonPath(), GetParam().jsonPath) << e.what();
        EXPECT_NE(std::string(e.what()).find("weapons/weapons.json"), std::string::npos) << e.what();
    }
}

// The path stops at the value to blame: the record itself when it is no object, otherwise the
// field, even a misspelt one. A fireAnim list with one clip is refused because a record has two
// sides to fire. A field that exists only while the weapon runs, such as myanimation, counts as
// unknown.
INSTANTIATE_TEST_SUITE_P(
    EachFault, RecordFaults,
    ::testing::Values(
        RecordFault{"not_an_object", R"([1, 2])", Fault::WrongType, "/weapons/pistol"},
        RecordFault{"unknown_field", R"({"damge": 40})", Fault::UnknownField, "/weapons/pistol/damge"},
        RecordFault{"wrong_type", R"({"damage": "lots"})", Fault::WrongType, "/weapons/pistol/damage"},
        RecordFault{"unknown_kind", R"({"weaponType": "Laser"})", Fault::MissingReference,
                    "/weapons/pistol/weaponType"},
        RecordFault{"missing_clip", R"({"reloadAnim": "nope"})", Fault::MissingReference, "/weapons/pistol/reloadAnim"},
        RecordFault{"missing_template", R"({"shell": "nope"})", Fault::MissingReference, "/weapons/pistol/shell"},
        RecordFault{"one_shot_side", R"({"fireAnim": ["shot_l"]})", Fault::IndexOutOfRange, "/weapons/pistol/fireAnim"},
        RecordFault{"live_link", R"({"myanimation": "Player/Gun"})", Fault::UnknownField,
                    "/weapons/pistol/myanimation"},
        RecordFault{"link_not_a_path", R"({"player": 3})", Fault::WrongType, "/weapons/pistol/player"}),
    [](const auto& info) { return std::string(info.param.label); });

class WeaponLinks : public test::WeaponRig {};

TEST_F(WeaponLinks, ALinkThatNamesNothingIsReportedOnceAndTheWeaponDoesWithoutIt) {
    std::vector<std::string> errors;
    // The listener holds a reference to the local `errors`, so it has to be removed before the
    // test returns. That is done ahead of the checks, because a failing ASSERT leaves the function
    // at once.
    const int listener = Log::addListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    WeaponController& twin = controlled("Twin");
    // Both links are spoiled before drawn() wakes the weapon, in two different ways: one path
    // leads to no object, the other to an object that lacks the needed component.
    twin.weapon->muzzle[1].path = "Player/MainCamera/Twin/NoSuchMuzzle";
    twin.weapon->mySoundSource.path = "Player/MainCamera";  // an object without an audio source
    wall(10.0f);
    drawn();
    twin.Fire();
    // The shot clip lasts 0.1 s, five frames of 0.02 s, so after six frames the gun is ready to
    // fire again.
    frames(6);
    twin.Fire();
    frames(6);
    Log::removeListener(listener);

    // Two broken links give two errors although the gun fired twice; a report on each use would
    // give more. The order is fixed too, the sound source before the muzzle.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Twin"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("mySoundSource"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("muzzle/1"), std::string::npos) << errors[1];
    // A new record holds 20 rounds, so 18 means both shots went off, including the one from the
    // side whose muzzle is missing.
    EXPECT_EQ(twin.weapon->currentammo, 18) << "both sides fired";
}

class ShippedWeapons : public test::GameSceneTest {};

TEST_F(ShippedWeapons, EveryLinkOfEveryRecordResolvesInTheGameplayScene) {
    if (!std::filesystem::exists(content_.root() / "weapons" / "weapons.json"))
        GTEST_SKIP() << "no weapon records are shipped yet";
    engine_.loadSceneNow(kGameplayScene);
    const AssetLibrary<Weapons>& records = content_.assets().library<Weapons>();
    // With no records the loop below would check nothing and still pass.
    ASSERT_FALSE(records.names().empty());
    for (const std::string& name : records.names()) {
        // Works on a copy, so that anything resolving stores in a link stays out of the record the
        // library shares.
        Weapons copy = *records.find(name);
        // Generic because the links differ in type. EXPECT rather than ASSERT lets one run name
        // every broken link, with its record, field and path.
        const auto check = [&](auto& link, const std::string& field) {
            EXPECT_TRUE(resolveLink(link, engine_)) << name << "." << field << " \"" << link.path << "\"";
        };
        const auto checkAll = [&](auto& links, const std::string& field) {
            for (auto& link : links)
                check(link, field);
        };
        check(copy.mySoundSource, "mySoundSource");
        checkAll(copy.fireSoundSource, "fireSoundSource");
        check(copy.handshell, "handshell");
        checkAll(copy.shellPos, "shellPos");
        checkAll(copy.muzzle, "muzzle");
        checkAll(copy.muzzlesmoke, "muzzlesmoke");
        check(copy.weaponcamera, "weaponcamera");
        check(copy.recoilCamera, "recoilCamera");
        check(copy.grenadethrower, "grenadethrower");
        check(copy.meleeweapon, "meleeweapon");
        check(copy.rayfirer, "rayfirer");
        check(copy.player, "player");
        check(copy.inventory, "inventory");
    }
}

// A level left in the middle of a reload, with a few rounds in the magazine: played again, every
// gun starts as its record was authored, with a full magazine of the authored size and able to
// reload, and the shipped record itself is never written.
TEST_F(ShippedWeapons, ALevelPlayedAgainStartsEveryGunAsAuthored) {
    constexpr int kDrawn = 120;  // frames until the equipped gun is out
    engine_.loadSceneNow(kGameplayScene);
    frames(kDrawn);
    const AssetLibrary<Weapons>& records = content_.assets().library<Weapons>();
    // Plain numbers copied out before the test changes a gun, so later writes to a record cannot
    // alter what it is compared with.
    std::map<std::string, int> authoredRounds;
    for (const std::string& name : records.names())
        authoredRounds[name] = records.find(name)->currentammo;
    // The guns the player holds out: only a gun that has been drawn runs its record.
    const auto controllers = [&] {
        std::vector<WeaponController*> found;
        // A std::function because the lambda calls itself to walk the whole tree under the player.
        // The list is built anew on each call, which matters after the second load: pointers from
        // the first scene must not be used again.
        std::function<void(GameObject&)> visit = [&](GameObject& o) {
            if (WeaponController* c = o.getComponent<WeaponController>(); c && c->record() && o.activeInHierarchy())
                found.push_back(c);
            for (GameObject* child : o.children())
                visit(*child);
        };
        visit(object("Player"));
        return found;
    };
    ASSERT_FALSE(controllers().empty());
    for (WeaponController* c : controllers()) {
        // record() gives only const access, so the cast lets the test leave the gun as an
        // interrupted reload would: 3 rounds in the magazine and the reload flag set.
        auto& live = const_cast<Weapons&>(*c->record());
        live.currentammo = 3;
        live.isreloading = true;
    }

    engine_.loadSceneNow(kGameplayScene);
    frames(kDrawn);
    for (WeaponController* c : controllers()) {
        const Weapons& live = *c->record();
        // The magazine size is compared with the authored currentammo, not with an authored
        // clipSize: a gun whose record starts with 20 rounds must have a magazine of 20. The
        // running record keeps its library name, which at() needs to find the entry.
        EXPECT_EQ(live.clipSize, authoredRounds.at(live.name)) << live.name;
        EXPECT_EQ(live.currentammo, authoredRounds.at(live.name)) << live.name;
        EXPECT_FALSE(live.isreloading) << live.name;
    }
    // Had the guns been running the library's own records, the 3 rounds set above would show up
    // here.
    for (const std::string& name : records.names())
        EXPECT_EQ(records.find(name)->currentammo, authoredRounds.at(name)) << name << " was written";
}

}  // namespace
}  // namespace sl
