/*
 * Checks the triangles built for lines, blobs and user interface quads, then the effects that
 * change with time. The geometry tests call the builders directly and look at the vertices
 * appended. The behaviour tests make an object in the scene, set its fields by name, and drive it
 * with engine steps of known length, so ages, fades and counts follow from adding up the steps.
 * Setting the time scale to 0 shows that they count game time and stand still with it.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "platform/render/EffectGeometry.hpp"
#include "platform/render/LineEffect.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/UiGeometry.hpp"

namespace sl {
namespace {

TEST(LineGeometry, ABandOfTheLinesWidthTurnedToTheEye) {
    std::vector<EffectVertex> v;
    // The last argument is the eye, here 5 m above the line's start. The six vertices are two
    // triangles, each corner half the width, 0.1, off the line.
    appendLine(v, {0, 0, 0}, {0, 0, 10}, 0.2f, Vec4(1), {0, 5, 0});
    ASSERT_EQ(v.size(), 6u);
    // Seen from above, the band spreads sideways (x), not towards the eye (y).
    for (const EffectVertex& e : v) {
        EXPECT_NEAR(std::abs(e.position.x), 0.1f, 1e-5f);
        EXPECT_NEAR(e.position.y, 0.0f, 1e-5f);
    }
    // Neither of these two lines has a sideways direction to spread in: the first has no length,
    // and the second runs straight away from an eye on its own axis. Both must add nothing, so the
    // count stays at 6.
    appendLine(v, {1, 1, 1}, {1, 1, 1}, 0.2f, Vec4(1), {0, 5, 0});
    appendLine(v, {0, 0, 0}, {0, 0, 10}, 0.2f, Vec4(1), {0, 0, -3});  // end-on
    EXPECT_EQ(v.size(), 6u);
}

TEST(BlobGeometry, ADiscOnTheSlopeItLiesOnDarkInTheMiddleAndClearAtTheRim) {
    std::vector<EffectVertex> v;
    const Vec3 centre{1, 2, 3};
    const Vec3 slope = glm::normalize(Vec3(0.3f, 1, 0));
    appendBlob(v, centre, slope, 0.5f, 0.6f);
    ASSERT_FALSE(v.empty());
    ASSERT_EQ(v.size() % 3, 0u);
    float farthest = 0.0f;
    for (const EffectVertex& e : v) {
        // An offset within the slope's plane has no part along its normal, so the dot product is 0
        // at each vertex.
        EXPECT_NEAR(glm::dot(e.position - centre, slope), 0.0f, 1e-5f) << "off the ground's plane";
        const float out = glm::distance(e.position, centre);
        farthest = std::max(farthest, out);
        EXPECT_EQ(Vec3(e.color), Vec3(0.0f));
        // Darkest in the middle, clear at the rim.
        if (out < 1e-5f) {
            EXPECT_FLOAT_EQ(e.color.a, 0.6f);
        }
        if (out > 0.5f - 1e-4f) {
            EXPECT_FLOAT_EQ(e.color.a, 0.0f);
        }
        EXPECT_LE(e.color.a, 0.6f);
    }
    // The loop alone would accept a disc that is too small; this pins the radius to the 0.5 asked
    // for.
    EXPECT_NEAR(farthest, 0.5f, 1e-5f);
}

TEST(UiGeometryTest, QuadsBecomeTrianglesBatchedByTextureInOrder) {
    Bitmap font;
    UiDrawList list;
    list.quads.push_back({{10, 20}, {30, 60}, Vec4(1)});
    list.quads.push_back({{0, 0}, {5, 5}, Vec4(1)});
    // A change of texture starts a new batch, and so does the change back. The last quad can't
    // join the first batch, because it must be drawn over the textured one. The batches hold 12, 6
    // and 6 vertices, so the third starts at 18.
    list.quads.push_back({{0, 0}, {5, 5}, Vec4(1), &font});
    list.quads.push_back({{0, 0}, {5, 5}, Vec4(1)});
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    buildUiGeometry(list, vertices, batches);
    ASSERT_EQ(vertices.size(), 24u);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].count, 12u);
    EXPECT_EQ(batches[1].texture, &font);
    EXPECT_EQ(batches[2].first, 18u);
    // Start inside out, so that the first vertex replaces both.
    Vec2 lo{1e9f}, hi{-1e9f};
    for (int i = 0; i < 6; ++i) {
        lo = glm::min(lo, vertices[i].position);
        hi = glm::max(hi, vertices[i].position);
    }
    EXPECT_EQ(lo, Vec2(10, 20));
    EXPECT_EQ(hi, Vec2(30, 60));
}

TEST(UiGeometryTest, RotationTurnsCounterClockwiseOnScreenAboutThePivot) {
    UiDrawList list;
    UiQuad q{{0, 0}, {20, 10}, Vec4(1)};
    q.rotationDegrees = 90.0f;
    q.pivot = {0, 0};
    list.quads.push_back(q);
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    buildUiGeometry(list, vertices, batches);
    // The top-right corner (20, 0) turns up the screen: y decreases as window y grows down.
    const UiVertex& topRight = vertices[5];
    EXPECT_NEAR(topRight.position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(topRight.position.y, -20.0f, 1e-4f);
}

class EffectTest : public test::RenderScene {
protected:
    template <class T>
    T& make(const std::string& name) {
        GameObject& o = engine_->createObject(name);
        return engine_->addBehaviour<T>(o);
    }
};

TEST_F(EffectTest, ATracerFadesOverItsLifetimeOfGameTimeAndShowRestartsIt) {
    auto& tracer = make<LineEffect>("Tracer");
    setField(tracer, "lifetime", 0.1);
    // An alpha of 1 makes the alpha read below equal to the share of the lifetime left.
    setField(tracer, "color", Json::array({1, 1, 0, 1}));
    tracer.show({0, 1, 0}, {0, 1, 30});
    EXPECT_FLOAT_EQ(tracer.currentColor().a, 1.0f);
    engine_->step(0.05);
    EXPECT_NEAR(tracer.currentColor().a, 0.5f, 1e-3f);
    engine_->setTimeScale(0.0f);
    // These two steps would bring the age to 0.15 and end the 0.1 s tracer if it counted real
    // time.
    engine_->step(0.05);
    engine_->step(0.05);
    EXPECT_TRUE(tracer.visible()) << "a frozen game keeps its tracer";
    engine_->setTimeScale(1.0f);
    engine_->step(0.05);
    // One step brings the age to about 0.1, where rounding could fall either way; the second takes
    // it clearly past.
    engine_->step(0.05);
    EXPECT_FALSE(tracer.visible());
    EXPECT_EQ(tracer.currentColor().a, 0.0f);
    tracer.show({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(tracer.visible());
    EXPECT_EQ(tracer.to(), Vec3(1, 1, 1));
}

TEST_F(EffectTest, EmitAddsOneParticleThatMovesOnGameTimeUntilItsLifetimeEnds) {
    auto& sparks = make<ParticleEmitter>("Sparks");
    setField(sparks, "kind", "sparks");
    setField(sparks, "lifetime", 0.5);
    setField(sparks, "speed", 10.0);
    sparks.gameObject().setLocalPosition({0, 2, 0});
    engine_->call(sparks, "Emit");
    ASSERT_EQ(sparks.particles().size(), 1u);
    const Vec3 start = sparks.particles()[0].position;
    const float risingSpeed = sparks.particles()[0].velocity.y;
    engine_->step(0.1);
    // A copy, since later steps move or remove the particle in the emitter's own list.
    const Particle after = sparks.particles().at(0);
    EXPECT_GT(glm::distance(after.position, start), 0.5f);
    EXPECT_GT(after.position.z, start.z) << "sparks fly along the emitter's forward axis";
    // Gravity takes 9.81 · 0.1 = 0.981 m/s off the upward speed in one step.
    EXPECT_NEAR(after.velocity.y, risingSpeed - 0.981f, 1e-3f) << "sparks fall";
    engine_->setTimeScale(0.0f);
    engine_->step(0.1);
    EXPECT_EQ(sparks.particles().at(0).position, after.position);
    engine_->setTimeScale(1.0f);
    // Together with the first step this makes 0.6 s of game time, past the lifetime of 0.5 s.
    for (int i = 0; i < 5; ++i)
        engine_->step(0.1);
    EXPECT_TRUE(sparks.particles().empty());
}

TEST_F(EffectTest, ParticlesAreCappedOldestFirstAndHiddenEmittersEmitNothing) {
    auto& smoke = make<ParticleEmitter>("Smoke");
    setField(smoke, "maxParticles", 3);
    for (int i = 0; i < 5; ++i) {
        smoke.emit();
        engine_->step(0.01);
    }
    ASSERT_EQ(smoke.particles().size(), 3u);
    // After the loop the five would be 0.05 to 0.01 s old. With room for three, those of 0.05 and
    // 0.04 are gone, and the front is the oldest left, at 0.03.
    EXPECT_NEAR(smoke.particles().front().age, 0.03f, 1e-4f) << "the two oldest went first";
    EXPECT_GT(smoke.particles().back().position.y, -1.0f);
    smoke.gameObject().setActive(false);
    EXPECT_TRUE(smoke.particles().empty());
    smoke.emit();
    EXPECT_TRUE(smoke.particles().empty());
}

TEST_F(EffectTest, ABurstComesEachTimeTheEmitterIsShownAndARateEmitsWhileItIsShown) {
    auto& impact = make<ParticleEmitter>("Impact");
    // Hidden before its fields are set, so that showing it below is what sets off the burst of 6.
    impact.gameObject().setActive(false);
    setField(impact, "burst", 6);
    setField(impact, "rate", 25.0);
    impact.gameObject().setActive(true);
    EXPECT_EQ(impact.particles().size(), 6u);
    for (int i = 0; i < 10; ++i)
        engine_->step(0.02);
    EXPECT_EQ(impact.particles().size(), 11u) << "25 a second for 0.2 s";
    engine_->setTimeScale(0.0f);
    engine_->step(0.5);
    EXPECT_EQ(impact.particles().size(), 11u) << "a frozen game emits nothing";
    impact.gameObject().setActive(false);
    impact.gameObject().setActive(true);
    // Six rather than seventeen: hiding the emitter drops what it had, and showing it starts over.
    EXPECT_EQ(impact.particles().size(), 6u) << "shown again: a fresh burst";
}

}  // namespace
}  // namespace sl
