/*
 * Builds small widget trees, has the UI turn them into a draw list and checks the quads that come
 * out: their number, order, corners, texture coordinates and textures. Text tests need an
 * installed font and are skipped without it, while the missing-font test asks for a folder that
 * lacks one. Several tests build the same list twice, to show that a build replaces the old quads
 * and that unchanged glyphs and masks are not drawn again. Fades are driven by stepping the engine
 * instead of building.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.hpp"
#include "platform/ui/UiRawImage.hpp"
#include "platform/ui/UiTestSupport.hpp"
#include "platform/ui/UiText.hpp"

namespace sl::test {
namespace {

bool systemFontPresent() {
    for (const std::string& folder : FontLibrary::defaultSearchPath())
        if (std::filesystem::exists(folder + "/DejaVuSans.ttf")) return true;
    return false;
}

class UiTextDrawTest : public UiTest {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests below may take glyph
        // quads for granted.
        if (!systemFontPresent()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    }
    UiText& text(const std::string& s, const Vec2& topLeft, const Vec2& size) {
        UiText& t = engine_.addBehaviour<UiText>(placed("Text", topLeft, size));
        t.setText(s);
        return t;
    }
    UiDrawList list_;
};

TEST_F(UiTextDrawTest, AStringBecomesOneQuadPerVisibleGlyphFromOneAtlasBakedOnce) {
    text("Hi there", {100, 100}, {800, 100});
    ui_.build(list_);
    ASSERT_EQ(list_.quads.size(), 7u);  // the space draws nothing
    const Bitmap* atlas = list_.quads.front().texture;
    ASSERT_NE(atlas, nullptr);
    // The version stands for the atlas contents: if it is the same after the second build, the
    // glyphs were not baked again. The count staying at 7 rather than 14 shows that the list was
    // refilled, not appended to.
    const auto version = atlas->version;
    for (const UiQuad& q : list_.quads) {
        EXPECT_EQ(q.texture, atlas);
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_GE(q.min.x, 100.0f);
    }
    ui_.build(list_);
    EXPECT_EQ(list_.quads.size(), 7u);
    EXPECT_EQ(list_.quads.front().texture, atlas);
    EXPECT_EQ(atlas->version, version);
}

// The two faces are told apart by the address of their atlas, so the same letters must point at
// another bitmap once bold is set.
TEST_F(UiTextDrawTest, BoldTextComesFromTheBoldFace) {
    UiText& title = text("Go", {0, 0}, {400, 100});
    ui_.build(list_);
    const Bitmap* regular = list_.quads.at(0).texture;
    title.setBold(true);
    ui_.build(list_);
    EXPECT_NE(list_.quads.at(0).texture, regular);
}

TEST_F(UiTextDrawTest, TextIsAlignedInItsBoxAndWrapsBetweenWords) {
    UiText& centred = text("Middle", {0, 0}, {1000, 400});
    centred.setAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    ui_.build(list_);
    // The bounds start inside out, so the first quad sets both. The tolerances below allow for
    // letters whose ink is not centred in their line.
    Vec2 low(1e9f), high(-1e9f);
    for (const UiQuad& q : list_.quads)
        low = glm::min(low, q.min), high = glm::max(high, q.max);
    EXPECT_NEAR((low.x + high.x) * 0.5f, 500.0f, 8.0f);
    EXPECT_NEAR((low.y + high.y) * 0.5f, 200.0f, 12.0f);

    centred.setAlignment(HorizontalAlignment::Right, VerticalAlignment::Bottom);
    ui_.build(list_);
    EXPECT_NEAR(list_.quads.back().max.x, 1000.0f, 6.0f);
    EXPECT_GT(list_.quads.back().max.y, 350.0f);

    // Three words of which no two share a 160-pixel line stack up under each other.
    centred.setText("alpha beta gamma");
    // Top alignment has to come back before the wrap check: at the bottom of a 400-pixel box even
    // a single line would start below 72 pixels, and the check would pass without any wrapping.
    centred.setAlignment(HorizontalAlignment::Left, VerticalAlignment::Top);
    centred.gameObject().getComponent<UiRect>()->setSize({160, 400});
    ui_.build(list_);
    float lowestTop = 0.0f;
    for (const UiQuad& q : list_.quads) {
        EXPECT_LE(q.max.x, 160.0f);
        // Since y grows downwards, the largest top edge belongs to the lowest line of text.
        lowestTop = std::max(lowestTop, q.min.y);
    }
    EXPECT_GT(lowestTop, 2.0f * 36.0f);
}

class UiMissingFontTest : public UiTest {
protected:
    UiMissingFontTest() : UiTest({"no-such-folder"}) {}
};

// The log is captured before the first build, and the second build must not repeat the message.
// The image next to the text shows that a missing font stops only the text.
TEST_F(UiMissingFontTest, AMissingFontIsLoggedOnceAndTextDrawsNothing) {
    engine_.addBehaviour<UiText>(placed("Title", {0, 0}, {500, 100})).setText("Strikeline");
    engine_.addBehaviour<UiImage>(placed("Back", {0, 200}, {500, 100}));
    LogCapture log;
    UiDrawList list;
    ui_.build(list);
    ui_.build(list);
    ASSERT_EQ(list.quads.size(), 1u);  // the image still draws
    EXPECT_EQ(list.quads.front().texture, nullptr);
    int lines = 0;
    for (const std::string& line : log.lines())
        lines += line.find("DejaVuSans.ttf not found") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// A parent comes before its child in the list, so the button is painted over the panel. The
// inactive object adds no quad, which leaves two.
TEST_F(UiTest, WidgetsDrawBackToFrontInSceneOrderAndHiddenOnesNotAtAll) {
    GameObject& panel = placed("Panel", {0, 0}, {1000, 1000});
    engine_.addBehaviour<UiImage>(panel).setColor({0, 0, 1, 1});
    UiButton& ok = button("Ok", {10, 10}, {100, 100}, &panel);
    ok.gameObject().getComponent<UiImage>()->setColor({0, 1, 0, 1});
    GameObject& hidden = placed("Hidden", {0, 0}, {50, 50});
    engine_.addBehaviour<UiImage>(hidden);
    hidden.setActive(false);

    UiDrawList list;
    ui_.build(list);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[0].color, Vec4(0, 0, 1, 1));
    EXPECT_EQ(list.quads[1].color, Vec4(0, 1, 0, 1));
    EXPECT_EQ(list.quads[1].min, Vec2(10, 10));  // children lie inside their parent
}

// The box spans x 100 to 500 and y 100 to 300. A quarter from the left ends at 100 + 0.25 × 400 =
// 200; a quarter from the bottom starts at 300 - 0.25 × 200 = 250. The texture coordinates are cut
// by the same share, so the picture is cropped, not squeezed.
TEST_F(UiTest, FillAmountCutsTheImageFromTheChosenSide) {
    UiImage& bar = engine_.addBehaviour<UiImage>(placed("Bar", {100, 100}, {400, 200}));
    bar.setFillAmount(0.25f);
    UiDrawList list;
    ui_.build(list);
    EXPECT_EQ(list.quads.at(0).max, Vec2(200, 300));  // from the left
    EXPECT_FLOAT_EQ(list.quads[0].uvMax.x, 0.25f);

    bar.setFillMethod(FillMethod::Vertical);
    ui_.build(list);
    EXPECT_EQ(list.quads.at(0).min, Vec2(100, 250));  // from the bottom
    EXPECT_FLOAT_EQ(list.quads[0].uvMin.y, 0.75f);

    // Radial: a quarter turn clockwise from the top fills the top-right quarter only.
    bar.setFillMethod(FillMethod::Radial);
    ui_.build(list);
    const Bitmap* mask = list.quads.at(0).texture;
    ASSERT_NE(mask, nullptr);
    // Pixels take four bytes with alpha last. The samples sit in the middle of a quarter, away
    // from the edges of the filled sector.
    const auto alphaAt = [mask](int x, int y) {
        return mask->pixels[static_cast<std::size_t>((y * mask->width + x) * 4 + 3)];
    };
    const int w = mask->width, h = mask->height;
    EXPECT_EQ(alphaAt(w * 3 / 4, h / 4), 255);
    EXPECT_EQ(alphaAt(w / 4, h / 4), 0);
    EXPECT_EQ(alphaAt(w * 3 / 4, h * 3 / 4), 0);
    const auto version = mask->version;
    ui_.build(list);
    EXPECT_EQ(mask->version, version);  // unchanged fill: not redrawn
    // An empty fill gives no quad at all, rather than one with a fully clear mask.
    bar.setFillAmount(0.0f);
    ui_.build(list);
    EXPECT_TRUE(list.quads.empty());
}

TEST_F(UiTest, ImagesShowNamedSpritesAndAnUnknownNameOnceInTheLog) {
    UiImage& badge = engine_.addBehaviour<UiImage>(placed("Badge", {0, 0}, {64, 64}));
    badge.setSprite("Circle");
    UiDrawList list;
    ui_.build(list);
    const Bitmap* circle = list.quads.at(0).texture;
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->pixels[3], 0);  // a corner lies outside the disc
    // Pixel (32, 32) lies within the disc and must be opaque.
    EXPECT_EQ(circle->pixels[static_cast<std::size_t>((32 * circle->width + 32) * 4 + 3)], 255);

    LogCapture log;
    badge.setSprite("Sparkle");
    ui_.build(list);
    ui_.build(list);
    EXPECT_EQ(list.quads.at(0).texture, nullptr);  // a plain colour instead
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Sparkle"));
}

// The quad carries its angle and pivot beside its corners; here the pivot is the middle of the
// box, (200, 200).
TEST_F(UiTest, ATurnedImageIsDrawnTurnedAboutItsMiddle) {
    GameObject& arc = placed("Arc", {100, 100}, {200, 200});
    engine_.addBehaviour<UiImage>(arc).setSprite("HitArc");
    arc.setLocalRotation(quatFromEuler({0.0f, 0.0f, -90.0f}));
    UiDrawList list;
    ui_.build(list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_NEAR(list.quads[0].rotationDegrees, -90.0f, 1e-3f);  // clockwise on screen
    EXPECT_EQ(list.quads[0].pivot, (list.quads[0].min + list.quads[0].max) * 0.5f);
}

TEST_F(UiTest, ARoundedBoxKeepsItsCornersSquareHoweverItIsStretched) {
    UiImage& bar = engine_.addBehaviour<UiImage>(placed("Bar", {100, 50}, {600, 120}));
    bar.setSprite("RoundedBox");
    UiDrawList list;
    ui_.build(list);
    // The nine quads run row by row from the top left, so the first and last are opposite corners
    // and index 4 is the middle.
    ASSERT_EQ(list.quads.size(), 9u);  // corners, edges and the middle
    const UiQuad& topLeft = list.quads.front();
    const UiQuad& bottomRight = list.quads.back();
    const Vec2 corner = topLeft.max - topLeft.min;
    EXPECT_FLOAT_EQ(corner.x, corner.y);
    EXPECT_FLOAT_EQ(bottomRight.max.x - bottomRight.min.x, corner.x);
    EXPECT_EQ(topLeft.min, Vec2(100, 50));
    EXPECT_EQ(bottomRight.max, Vec2(700, 170));
    // The middle stretches over what the corners leave.
    const UiQuad& middle = list.quads.at(4);
    EXPECT_FLOAT_EQ(middle.max.x - middle.min.x, 600.0f - 2.0f * corner.x);
    EXPECT_LT(topLeft.uvMax.x, 0.5f);

    bar.setFillAmount(0.5f);  // a partly filled box is cut, not sliced
    ui_.build(list);
    EXPECT_EQ(list.quads.size(), 1u);
}

// The last argument of fade picks the clock: true follows real time, false follows game time,
// which a time scale of 0 stops.
TEST_F(UiTest, ARawImageFadesOnGameTimeOrRealTimeAsAsked) {
    UiRawImage& flash = engine_.addBehaviour<UiRawImage>(placed("Flash", {0, 0}, {1920, 1080}));
    flash.fade(0.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(flash.fadeAlpha(), 0.0f);  // no duration: at once
    EXPECT_FALSE(ui_.hitsWidget({500, 500}));  // an overlay lets presses through

    engine_.setTimeScale(0.0f);
    flash.fade(1.0f, 0.5f, false);
    // Ten steps of 0.05 s would complete the 0.5 s fade if game time were moving.
    for (int i = 0; i < 10; ++i)
        engine_.step(0.05);
    EXPECT_FLOAT_EQ(flash.fadeAlpha(), 0.0f);  // game time stands still

    flash.fade(1.0f, 0.5f, true);
    for (int i = 0; i < 5; ++i)
        engine_.step(0.05);
    // Five steps make 0.25 s, half of the fade. One step is worth 0.1 of alpha, so the tolerance
    // accepts a fade that is one step early or late.
    EXPECT_NEAR(flash.fadeAlpha(), 0.5f, 0.11f);
    // Six more steps bring the total to 0.55 s, one step past the end, where alpha must rest at
    // exactly its target.
    for (int i = 0; i < 6; ++i)
        engine_.step(0.05);
    EXPECT_FLOAT_EQ(flash.fadeAlpha(), 1.0f);
}

}  // namespace
}  // namespace sl::test
