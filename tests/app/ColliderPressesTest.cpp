// Presses on colliders as the program routes them: through the main camera, around the UI, and
// scripted presses at a point of the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ColliderPresses.hpp"
#include "platform/data/PlainReader.hpp"
#include "platform/physics/PhysicsTestSupport.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UiCanvas.hpp"
#include "platform/ui/UiRawImage.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace sl::test {
namespace {

using Calls = std::vector<std::string>;

// Builds a small world with one pressable box in front of the main camera and one behind it, so
// the name in the log tells which camera a press went through. Each test presses through presses_
// and compares what taken returns.
class ColliderPressesTest : public PhysicsTest {
protected:
    // "Ahead" stands on "Stand" 10 m along +z, "Behind" 10 m along -z. The main camera looks along
    // +z; a backdrop camera drawn before it and the weapon camera drawn over it (which clears only
    // depth) look the other way.
    ColliderPressesTest() {
        registerClass<PressLog>(classes_);
        // The list belongs to the class and outlives a fixture, so entries left by an earlier test
        // have to go first.
        PressLog::calls.clear();
        // In place before the first camera is added, because the cameras enter this render world.
        engine_.provide(&render_);
        GameObject& stand = engine_.createObject("Stand");
        // The parent logs presses too, yet no expected list names it: a press must reach the
        // struck object alone and not climb to its parent.
        engine_.addBehaviour<PressLog>(stand);
        GameObject& ahead = box("Ahead", {0.0f, 0.0f, 10.0f}, Vec3(2.0f));
        ahead.setParent(&stand);
        engine_.addBehaviour<PressLog>(ahead);
        engine_.addBehaviour<PressLog>(box("Behind", {0.0f, 0.0f, -10.0f}, Vec3(2.0f)));
        // A yaw of 180 degrees turns the view from +z to -z, towards "Behind".
        camera("Backdrop", {0.0f, 180.0f, 0.0f}, {{"depth", -2}});
        camera("Main", Vec3(0.0f), {{"depth", 0}});
        camera("Weapon", {0.0f, 180.0f, 0.0f}, {{"depth", 1}, {"clearDepthOnly", true}});
        presses_.setViewport(kViewport);
        frames(1);
    }
    // The cameras leave the render world before it goes; the engine outlives it.
    ~ColliderPressesTest() override {
        for (const char* name : {"Backdrop", "Main", "Weapon"})
            engine_.find(name)->setActive(false);
    }
    // Sets fields by name through the class description, as scene data would, so a test can give
    // any registered field without a setter on Camera.
    void camera(const std::string& name, const Vec3& euler, const Json& fields) {
        GameObject& o = engine_.createObject(name);
        o.setEulerAngles(euler);
        Camera& c = engine_.addBehaviour<Camera>(o);
        PlainReader reader("test", classes_);
        for (const auto& [field, value] : fields.items())
            c.classInfo().field(field)->read(c, value, reader);
    }
    // Takes the point as a fraction of the screen and turns it into pixels: {0.5, 0.5} becomes
    // {400, 300}.
    PointerEvent event(PointerEvent::Kind kind, const Vec2& screenPoint) const {
        return {kind, 0, screenPoint * kViewport, false};
    }
    // Empties the log as it returns it, so each check sees only the calls made since the one
    // before.
    Calls taken() { return std::exchange(PressLog::calls, {}); }

    static constexpr Vec2 kViewport{800.0f, 600.0f};
    RenderWorld render_;
    ColliderPresses presses_{engine_};
};

TEST_F(ColliderPressesTest, APressReachesTheObjectOfTheColliderThePictureShows) {
    struct Case {
        const char* what;
        std::vector<const char*> hidden;
        Vec2 at;
        bool struck;
        Calls expected;
    };
    // In the last case only "Weapon" is left, and it faces "Behind". Had the press gone through
    // that camera, "Behind.start" would be in the log, so the empty list shows that the camera was
    // passed over.
    const Case cases[] = {
        {"the main camera's picture covers the backdrop's", {}, {0.5f, 0.5f}, true, {"Ahead.start", "Ahead.end"}},
        {"past the box's edge", {}, {0.05f, 0.5f}, false, {}},
        {"without the main camera the backdrop shows", {"Main"}, {0.5f, 0.5f}, true, {"Behind.start", "Behind.end"}},
        {"a camera that clears only depth is no main camera", {"Main", "Backdrop"}, {0.5f, 0.5f}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one engine, so cameras hidden by the case before are switched back on
        // first.
        for (const char* name : {"Backdrop", "Main"})
            engine_.find(name)->setActive(true);
        for (const char* name : c.hidden)
            engine_.find(name)->setActive(false);
        EXPECT_EQ(presses_.pressStart(c.at), c.struck);
        // Called after a miss as well, where it must log nothing; after a hit it keeps the press
        // from reaching into the next case.
        presses_.pressEnd();
        EXPECT_EQ(taken(), c.expected);
    }
}

TEST_F(ColliderPressesTest, AScriptedPressHoldsUntilItEndsWithThePointerWhereItLanded) {
    ASSERT_TRUE(presses_.pressStart({0.5f, 0.5f}));
    EXPECT_EQ(engine_.input().pointer(), Vec2(400.0f, 300.0f)) << "a drag is measured from here";
    EXPECT_EQ(taken(), Calls{"Ahead.start"});
    // The pointer leaves the box and two frames pass, yet the press may neither end nor start
    // again.
    engine_.input().setPointer({10.0f, 10.0f});
    frames(2);
    EXPECT_EQ(taken(), Calls{}) << "held across frames";

    EXPECT_FALSE(presses_.pressStart({0.05f, 0.5f})) << "a second press, on nothing";
    EXPECT_EQ(taken(), Calls{"Ahead.end"}) << "ends the first";
    // The second press struck nothing, so there is nothing to end, neither on the first call nor
    // on the repeated one.
    presses_.pressEnd();
    presses_.pressEnd();
    EXPECT_EQ(taken(), Calls{});
}

TEST_F(ColliderPressesTest, APressTheUiTookStartsNothingButEveryReleaseGoesThrough) {
    // The second argument says that the UI took the event. With no press begun here, the release
    // that follows has nothing to end.
    presses_.route(event(PointerEvent::Kind::Down, {0.5f, 0.5f}), true);
    presses_.route(event(PointerEvent::Kind::Up, {0.5f, 0.5f}), true);
    EXPECT_EQ(taken(), Calls{}) << "a button over the box";

    presses_.route(event(PointerEvent::Kind::Down, {0.5f, 0.5f}), false);
    // With both usable cameras off, no new ray could find the box. The release can therefore reach
    // "Ahead" only if the struck object was remembered from the press.
    engine_.find("Main")->setActive(false);
    engine_.find("Backdrop")->setActive(false);
    presses_.route(event(PointerEvent::Kind::Up, {0.9f, 0.9f}), true);
    EXPECT_EQ(taken(), (Calls{"Ahead.start", "Ahead.end"})) << "released over a widget, with no camera left";
}

// Resolves object paths in the engine, as a scene file's references do.
class EngineReader final : public FieldReader {
public:
    EngineReader(Engine& engine, const ClassRegistry& classes)
        : FieldReader("test", ""), engine_(engine), classes_(classes) {}
    GameObject* object(const std::string& path) override { return engine_.find(path); }
    // Templates and assets answer null, since the one field read through this class, "camera",
    // refers to an object.
    std::shared_ptr<const ObjectTemplate> objectTemplate(const std::string&) override { return nullptr; }
    const AssetShelf* assets() const override { return nullptr; }
    const ClassRegistry& classes() const override { return classes_; }

private:
    Engine& engine_;
    const ClassRegistry& classes_;
};

TEST_F(ColliderPressesTest, APressOnACameraPictureGoesIntoTheWorldThatCameraSees) {
    // "Stage" looks along +x at "Model" and draws a picture that fills the screen's top-left quarter.
    engine_.addBehaviour<PressLog>(box("Model", {10.0f, 0.0f, 0.0f}, Vec3(2.0f)));
    // A yaw of 90 degrees turns the view from +z to +x, where "Model" stands out of the other
    // cameras' way.
    camera("Stage", {0.0f, 90.0f, 0.0f}, {{"pictureSize", {200, 100}}});
    UiSystem ui(engine_, {});
    engine_.provide(&ui);
    ui.setViewport(kViewport);
    GameObject& canvas = engine_.createObject("Canvas");
    engine_.addBehaviour<UiCanvas>(canvas);
    GameObject& picture = engine_.createObject("Picture", &canvas);
    UiRect& rect = engine_.addBehaviour<UiRect>(picture);
    // Anchors from 0 to 0.5 with no added size give a rectangle from {0, 0} to {400, 300} pixels,
    // whose middle is the screen point {0.25, 0.25}.
    rect.setAnchors(Vec2(0.0f), Vec2(0.5f));
    rect.setSize(Vec2(0.0f));
    UiRawImage& image = engine_.addBehaviour<UiRawImage>(picture);
    EngineReader reader(engine_, classes_);
    // The link is given as a path, so it needs a reader that can look objects up in the engine.
    image.classInfo().field("camera")->read(image, "Stage", reader);
    frames(1);

    struct Case {
        const char* what;
        Vec2 at;
        bool takenByUi;
        Calls expected;
    };
    // The second case is the opposite of a button over a box: here the UI's claim does not stop
    // the press. The last one lies at {440, 330}, just past the picture's corner at {400, 300} but
    // still over "Ahead" in the main view.
    const Case cases[] = {
        {"the middle of the picture", {0.25f, 0.25f}, false, {"Model.start", "Model.end"}},
        {"a picture takes the press from the UI it is part of", {0.25f, 0.25f}, true, {"Model.start", "Model.end"}},
        {"the picture's edge, beside the model", {0.01f, 0.25f}, false, {}},
        {"just outside the picture the main camera sees", {0.55f, 0.55f}, false, {"Ahead.start", "Ahead.end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presses_.route(event(PointerEvent::Kind::Down, c.at), c.takenByUi);
        presses_.route(event(PointerEvent::Kind::Up, {0.9f, 0.9f}), true);
        EXPECT_EQ(taken(), c.expected);
    }
    EXPECT_TRUE(presses_.pressStart({0.25f, 0.25f})) << "a scripted press lands in the picture too";
    presses_.pressEnd();
    EXPECT_EQ(taken(), (Calls{"Model.start", "Model.end"}));

    // Leaves only "Weapon" and "Stage" on, and neither may stand in for the main camera at a point
    // outside the picture.
    engine_.find("Main")->setActive(false);
    engine_.find("Backdrop")->setActive(false);
    EXPECT_FALSE(presses_.pressStart({0.75f, 0.5f})) << "a camera that draws a picture is no main camera";
    // The fixture's destructor switches off its own three cameras only, so this one has to leave
    // the render world here.
    engine_.find("Stage")->setActive(false);
    // ui is a local that is destroyed before the engine, so the engine must let go of its pointer
    // first.
    engine_.provide<UiSystem>(nullptr);
}

}  // namespace
}  // namespace sl::test
