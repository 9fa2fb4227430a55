// A template is read once into a prototype that never starts; each spawn copies the prototype,
// with every field set before the copy wakes and references inside the template pointing into
// the copy.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Engine.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/render/LineEffect.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderWorld.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

using Calls = std::vector<std::string>;

/// What the probes noted, in order.
Calls& notes() {
    // Built on the first call and shared by every probe in the process, so notes outlive a test
    // unless the fixture clears them.
    static Calls lines;
    return lines;
}

/// How often content was decoded into a `Counted` field.
int& decodes() {
    // Returned by reference, so the codec can raise it and the fixture can set it back to zero.
    static int count = 0;
    return count;
}

// Wraps the number in a type of its own, because a codec is chosen by type: plain int fields are
// read without being counted.
struct Counted {
    int value = 0;
};

}  // namespace

// A specialization must be declared in a namespace enclosing the primary template. The unnamed
// namespace is closed for it and reopened afterwards.
template <>
struct FieldCodec<Counted> {
    // Counts before it delegates, so a value the int codec refuses would be counted too.
    static void read(const Json& j, Counted& out, FieldReader& r) {
        ++decodes();
        FieldCodec<int>::read(j, out.value, r);
    }
    static Json write(const Counted& v) { return v.value; }
};

namespace {

/// Notes at its awake the value it was given ("Crate.awake value=7").
class Probe final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Probe";
    // These names are the keys a template may use beside "class". The fault cases misspell one as
    // "valu" to get an unknown field.
    static void describe(ClassBuilder<Probe>& c) {
        c.field("value", &Probe::value);
        c.field("partner", &Probe::partner);
        c.field("sibling", &Probe::sibling);
        c.field("counted", &Probe::counted);
        c.field("spawns", &Probe::spawns);
    }

    int value = 0;
    ObjectRef partner;
    BehaviourRef<Probe> sibling;
    Counted counted;
    std::shared_ptr<const ObjectTemplate> spawns;

protected:
    // Reads the value at the moment of waking, so the note shows whether the fields were set
    // before or after it.
    void awake() override { notes().push_back(gameObject().name() + ".awake value=" + std::to_string(value)); }
};

// The root's probe points at the lid and at the lid's probe.
constexpr const char* kCrate = R"({"name": "Crate", "behaviours": [
    {"class": "Probe", "value": 7, "partner": "Crate/Lid", "sibling": "Crate/Lid", "counted": 3}],
  "children": [{"name": "Lid", "position": [0, 1, 0], "behaviours": [{"class": "Probe", "value": 8}]}]})";

// The root wakes before its child, and the comparisons depend on that order.
const Calls kCrateWakes{"Crate.awake value=7", "Lid.awake value=8"};

/// Spawns one copy of `spawns` from its first update, as a gun fires a tracer.
class Spawner final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Spawner";
    // Only the template is a content field; the reference to the spawned copy is set by update
    // alone.
    static void describe(ClassBuilder<Spawner>& c) { c.field("spawns", &Spawner::spawns); }

    std::shared_ptr<const ObjectTemplate> spawns;
    ObjectRef spawned;

protected:
    void update() override {
        // The reference is empty on the first update, so one copy is made; while that copy lives,
        // later updates do nothing. The template must be set before the first frame, since it is
        // dereferenced here.
        if (!spawned) spawned = engine().instantiate(*spawns, {.position = gameObject().position()}).ref();
    }
};

/// A content folder of its own with the templates "crate" and "stored" (the crate stored
/// inactive), on a headless engine.
class TemplateSpawn : public ::testing::Test {
protected:
    // Seconds per step, so five steps make 0.1 s of game time at normal scale.
    static constexpr double kDt = 0.02;

    // The order matters: files first, then the classes, then the library that is given both, then
    // the engine that is given the library.
    TemplateSpawn() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Parameterised tests have slashes in their suite and test names. Left in, they would be
        // taken as subfolders of the temporary folder.
        std::replace(name.begin(), name.end(), '/', '_');
        root_ = std::filesystem::temp_directory_path() /
                ("strikeline-templates-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        std::ofstream(root_ / "scenes/build.json") << R"({"scenes": ["unbuilt"]})";
        write("crate", kCrate);
        // Skipping the first character drops the crate's opening brace, so the text continues as
        // {"active": false, "name": "Crate", and so on.
        write("stored", std::string(R"({"active": false, )") + (kCrate + 1));
        registerClass<Probe>(classes_);
        registerClass<Lifetime>(classes_);
        registerClass<Spawner>(classes_);
        content_.emplace(root_, classes_);
        engine_.emplace(classes_, prefs_, &*content_);
        // Both records belong to the process, not to the fixture, so what earlier tests left is
        // dropped here.
        notes().clear();
        decodes() = 0;
    }
    // Runs before the members are destroyed, so the folder goes while library and engine still
    // exist.
    ~TemplateSpawn() override { std::filesystem::remove_all(root_); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "templates" / (name + ".json")) << text;
    }
    // Throws ContentError when the template is missing or faulty.
    std::shared_ptr<const ObjectTemplate> named(const std::string& name) {
        return content_->objectTemplate(name, *engine_);
    }
    std::shared_ptr<const ObjectTemplate> crate() { return named("crate"); }
    /// The notes so far, leaving none.
    Calls calls() { return std::exchange(notes(), {}); }
    // Advances game time by n times 0.02 s, multiplied by the engine's time scale.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->step(kDt);
    }

    std::filesystem::path root_;
    ClassRegistry classes_;
    MemoryPrefStore prefs_;
    std::optional<ContentLibrary> content_;
    // Declared last so that it is destroyed first, ahead of the library, preferences and registry
    // it was given. Being optional, it can also be replaced in the middle of a test.
    std::optional<Engine> engine_;
};

struct Placement {
    const char* label;
    const char* templateName;
    // Without a value the copy keeps the flag stored in the template.
    std::optional<bool> copyActive;
    bool underParent;
    // Has no effect unless underParent is set.
    bool parentActive;
    bool activeSelf;  ///< what the copy's own flag must read
    // Needs both the copy and its parent to be active, so it can be false while activeSelf is
    // true.
    bool wakesAtOnce;
};

class SpawnPlacement : public TemplateSpawn, public ::testing::WithParamInterface<Placement> {};

// Checks the copy right after the spawn, then activates everything and checks again. Whatever the
// placement, the probes must have woken exactly once by the end.
TEST_P(SpawnPlacement, TheCopyStandsWhereTheSpawnSaysAndWakesWithItsFieldsOnceActive) {
    const Placement& p = GetParam();
    GameObject* parent = nullptr;
    if (p.underParent) {
        parent = &engine_->createObject("Shelf");
        // The parent is moved and turned so that world and local placement differ. A copy that
        // took the given position as local would not end up at (1, 2, 3).
        parent->setPosition({10, 0, 0});
        parent->setEulerAngles({0, 90, 0});
        parent->setActive(p.parentActive);
    }
    const Vec3 at{1, 2, 3};
    const Quat turn = quatFromEuler({0, 45, 0});
    GameObject& copy = engine_->instantiate(
        *named(p.templateName), {.position = at, .rotation = turn, .parent = parent, .active = p.copyActive});

    EXPECT_EQ(copy.parent(), parent);
    EXPECT_EQ(copy.scene(), &engine_->activeScene());
    EXPECT_EQ(copy.activeSelf(), p.activeSelf);
    EXPECT_LT(glm::distance(copy.position(), at), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(copy.rotation(), turn)), 1.0f, 1e-5f);
    // Taking the notes also empties the list, so the last check sees only what came after this
    // point.
    EXPECT_EQ(calls(), p.wakesAtOnce ? kCrateWakes : Calls{});
    // Frames alone must not wake an inactive copy. For one that woke at once, a note from these
    // frames would make the last check fail.
    frames(2);
    copy.setActive(true);
    if (parent) parent->setActive(true);
    EXPECT_EQ(calls(), p.wakesAtOnce ? Calls{} : kCrateWakes);
}

// The two templates differ only in their stored flag. "stored" without an override stays inactive,
// and with true it wakes at once. Under an inactive parent the copy reads active itself but sleeps
// until the parent is switched on.
INSTANTIATE_TEST_SUITE_P(
    EachPlacement, SpawnPlacement,
    ::testing::Values(Placement{"root", "crate", std::nullopt, false, false, true, true},
                      Placement{"stored_inactive_stays_inactive", "stored", std::nullopt, false, false, false, false},
                      Placement{"spawned_inactive", "crate", false, false, false, false, false},
                      Placement{"spawned_active_from_a_stored_inactive", "stored", true, false, false, true, true},
                      Placement{"under_a_parent", "crate", true, true, true, true, true},
                      Placement{"under_an_inactive_parent", "crate", true, true, false, true, false},
                      Placement{"inactive_under_a_parent", "crate", false, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TemplateSpawn, FieldsSetFromCodeAreInPlaceWhenTheCopyWakes) {
    // The callback gets the complete copy, children included, before anything in it wakes. Hence
    // the note says 42 and not the template's 7, and the lid, switched off here, leaves no note.
    GameObject& copy = engine_->instantiate(*crate(), {}, [](GameObject& held) {
        held.getComponent<Probe>()->value = 42;
        held.findChild("Lid")->setActive(false);
    });
    EXPECT_EQ(calls(), Calls{"Crate.awake value=42"});
    EXPECT_EQ(copy.getComponent<Probe>()->value, 42);
}

TEST_F(TemplateSpawn, ReferencesInsideTheTemplatePointIntoEachCopy) {
    GameObject& first = engine_->instantiate(*crate());
    // Moved aside so that the two roots differ while the lids must keep the same local position.
    GameObject& second = engine_->instantiate(*crate(), {.position = {5, 0, 0}});
    for (GameObject* copy : {&first, &second}) {
        ASSERT_EQ(copy->children().size(), 1u);
        GameObject& lid = *copy->children()[0];
        const Probe& probe = *copy->getComponent<Probe>();
        // The JSON says "Crate/Lid" for both. A lookup by name in the scene could give both copies
        // the same lid; the references have to lead to each copy's own child.
        EXPECT_EQ(probe.partner.get(), &lid);
        EXPECT_EQ(probe.sibling.get(), lid.getComponent<Probe>());
        EXPECT_EQ(lid.localPosition(), Vec3(0, 1, 0));
    }
}

TEST_F(TemplateSpawn, ATemplateIsReadOnceHoweverOftenItSpawns) {
    const std::shared_ptr<const ObjectTemplate> crateTemplate = crate();
    EXPECT_EQ(decodes(), 1);
    // With the file gone, any later spawn or request that went back to disk would fail.
    std::filesystem::remove(root_ / "templates/crate.json");
    for (int i = 0; i < 3; ++i) {
        Probe& probe = *engine_->instantiate(*crateTemplate).getComponent<Probe>();
        EXPECT_EQ(probe.counted.value, 3);
        probe.value = 99;  // a copy's own change stays in that copy
    }
    EXPECT_EQ(decodes(), 1);
    // Compares the pointers: asking by name again gives the same template object, not an equal
    // one.
    EXPECT_EQ(content_->objectTemplate("crate", *engine_), crateTemplate);
    EXPECT_EQ(calls(), (Calls{"Crate.awake value=7", "Lid.awake value=8", "Crate.awake value=7", "Lid.awake value=8",
                              "Crate.awake value=7", "Lid.awake value=8"}));
}

// The prototype exists after the first call, yet it is in no scene root list, in no search result
// and in no frame. The same lookups then find the spawned copy, which shows they would have
// worked.
TEST_F(TemplateSpawn, APrototypeNeverStartsAndNoLookupFindsIt) {
    crate();
    frames(3);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(engine_->find("Crate"), nullptr);
    EXPECT_EQ(engine_->findFirst<Probe>(), nullptr);
    EXPECT_TRUE(engine_->activeScene().roots.empty());

    GameObject& copy = engine_->instantiate(*crate());
    EXPECT_EQ(engine_->find("Crate"), &copy);
    EXPECT_EQ(engine_->findFirst<Probe>(), copy.getComponent<Probe>());
}

TEST_F(TemplateSpawn, ACopySpawnedInsideAFrameStartsAtOnce) {
    GameObject& gun = engine_->createObject("Gun");
    gun.setPosition({0, 1, 4});
    Spawner& spawner = engine_->addBehaviour<Spawner>(gun);
    // The template is assigned before the first step, because the spawner uses it in its first
    // update.
    spawner.spawns = crate();
    frames(1);
    ASSERT_TRUE(spawner.spawned);
    // The copy was made during the only frame that ran, so it woke within that same frame.
    EXPECT_EQ(calls(), kCrateWakes);
    EXPECT_EQ(spawner.spawned->position(), Vec3(0, 1, 4));
    EXPECT_EQ(engine_->findFirst<Probe>(), spawner.spawned->getComponent<Probe>());
}

TEST_F(TemplateSpawn, ACopyUnderAParentBeingDestroyedGoesWithItUnstarted) {
    GameObject& shelf = engine_->createObject("Shelf");
    // The shelf is marked for destruction but is still there until the next frame, so it can still
    // be given as a parent.
    engine_->destroy(shelf);
    // Held as a reference that empties itself, since the copy no longer exists after the frame
    // below.
    const ObjectRef copy = engine_->instantiate(*crate(), {.parent = &shelf}).ref();
    EXPECT_TRUE(copy->destroying());
    frames(1);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(calls().empty());
}

TEST_F(TemplateSpawn, ACopyGoesOnceItHasLivedItsLifetimeOfGameTime) {
    // Four steps give 0.08 s, so the shell is still there. Ten steps at time scale 0 add nothing.
    // Two more bring it to 0.12 s, past the 0.1 s it may live.
    write("shell", R"({"name": "Shell", "behaviours": [{"class": "Lifetime", "seconds": 0.1}]})");
    const ObjectRef shell = engine_->instantiate(*content_->objectTemplate("shell", *engine_)).ref();
    frames(4);
    EXPECT_TRUE(shell);
    engine_->setTimeScale(0.0f);
    frames(10);
    EXPECT_TRUE(shell) << "a frozen game keeps it";
    engine_->setTimeScale(1.0f);
    frames(2);
    EXPECT_FALSE(shell);
}

TEST_F(TemplateSpawn, ALaterEngineSpawnsFromTheSameLibrary) {
    const std::shared_ptr<const ObjectTemplate> crateTemplate = crate();
    engine_->instantiate(*crateTemplate);
    // The first engine is destroyed before its successor is created, while the library and the
    // template held above live on.
    engine_.reset();
    engine_.emplace(classes_, prefs_, &*content_);
    // Drops the notes of the first engine's copy, so that only the second copy's are compared.
    calls();
    GameObject& copy = engine_->instantiate(*crateTemplate);
    EXPECT_EQ(calls(), kCrateWakes);
    EXPECT_EQ(copy.getComponent<Probe>()->partner.get(), copy.children().at(0));
}

struct TemplateFaultCase {
    const char* label;
    const char* text;  ///< the text of templates/bad.json
    Fault fault;
    // Counted from the template's root object, so there is no /objects/0 in front.
    const char* jsonPath;
    const char* file;  ///< the file the message must name
};

// Inherits the content folder and adds two template files to it, bad and worse.
class TemplateFault : public TemplateSpawn, public ::testing::WithParamInterface<TemplateFaultCase> {};

TEST_P(TemplateFault, IsReportedWithTheFileAndTheJsonPathEachTimeItIsNamed) {
    const TemplateFaultCase& c = GetParam();
    write("bad", c.text);
    // Present in every case, but only the last one names it.
    write("worse", R"({"name": "Bad", "children": [{"name": "Part", "behaviours": [{"class": "Probe", "valu": 1}]}]})");
    // The second request must fail just like the first: a failed read may not leave a half-built
    // template behind to be handed out.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            named("bad");
            FAIL() << "the faulty template was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.fault(), c.fault) << e.what();
            EXPECT_EQ(e.jsonPath(), c.jsonPath) << e.what();
            EXPECT_TRUE(e.file().ends_with(c.file)) << e.what();
        }
    }
}

// A reference may only reach objects inside the template, so "Player" is missing. A name that
// leads nowhere is a fault of bad.json, where it is written. If the named template exists but is
// faulty itself, file and path are those of worse.json.
INSTANTIATE_TEST_SUITE_P(
    EachFault, TemplateFault,
    ::testing::Values(TemplateFaultCase{"bad_json", R"({"name": "Bad",)", Fault::BadJson, "", "templates/bad.json"},
                      TemplateFaultCase{"unknown_field_of_a_part", R"({"name": "Bad", "children": [{"name": "Part",
            "behaviours": [{"class": "Probe", "valu": 1}]}]})",
                                        Fault::UnknownField, "/children/0/behaviours/0/valu", "templates/bad.json"},
                      TemplateFaultCase{"reference_out_of_the_template",
                                        R"({"name": "Bad", "behaviours": [{"class": "Probe", "partner": "Player"}]})",
                                        Fault::MissingReference, "/behaviours/0/partner", "templates/bad.json"},
                      TemplateFaultCase{"no_such_template",
                                        R"({"name": "Bad", "behaviours": [{"class": "Probe", "spawns": "nowhere"}]})",
                                        Fault::MissingReference, "/behaviours/0/spawns", "templates/bad.json"},
                      TemplateFaultCase{"a_faulty_template_it_names",
                                        R"({"name": "Bad", "behaviours": [{"class": "Probe", "spawns": "worse"}]})",
                                        Fault::UnknownField, "/children/0/behaviours/0/valu", "templates/worse.json"}),
    [](const auto& info) { return std::string(info.param.label); });

/// The game's own templates, with a render world to draw in.
class GameTemplates : public test::GameSceneTest {
protected:
    // The render world is provided before a test reads or spawns any template, so renderers find
    // it when they start.
    GameTemplates() { engine_.provide(&world_); }

    RenderWorld world_;
};

TEST_F(GameTemplates, ACrateIsDrawnAndFallsOnlyOnceSpawned) {
    const std::shared_ptr<const ObjectTemplate> crate = content_.objectTemplate("crate", engine_);
    ASSERT_TRUE(crate);
    RayHit hit;
    // The ray runs from y = 5 down to y = -5 through the origin and would meet a body left there
    // by the prototype.
    EXPECT_FALSE(physics_.world().raycast({0, 5, 0}, {0, -1, 0}, 10, hit)) << "the prototype has a body";
    EXPECT_TRUE(world_.meshes.items().empty()) << "the prototype is drawn";

    GameObject& copy = engine_.instantiate(*crate, {.position = {0, 3, 0}});
    // Stops the test on any other count, because the next line takes the first item.
    ASSERT_EQ(world_.meshes.items().size(), 1u);
    EXPECT_EQ(world_.meshes.items()[0]->material(), content_.assets().find<Material>("crate"));
    EXPECT_TRUE(physics_.world().raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    // Falling more than a metre from y = 3 ends below 2, clearly under the limit of 2.5.
    frames(25);
    EXPECT_LT(copy.position().y, 2.5f) << "half a second of free fall is more than a metre";
}

TEST_F(GameTemplates, ATracerShowsUntilItsLifetimeEnds) {
    GameObject& copy = engine_.instantiate(*content_.objectTemplate("tracer", engine_));
    LineEffect& line = *copy.getComponent<LineEffect>();
    line.show({0, 1, 0}, {0, 1, 30});
    ASSERT_EQ(world_.lines.items().size(), 1u);
    // Taken before the frames run: once the tracer has expired, the plain references to it and its
    // line may no longer be used.
    const ObjectRef tracer = copy.ref();
    frames(1);
    EXPECT_TRUE(line.visible());
    frames(4);
    EXPECT_FALSE(tracer);
    // The line must leave the render world together with its object.
    EXPECT_TRUE(world_.lines.items().empty());
}

}  // namespace
}  // namespace sl
