#pragma once

#include "platform/data/ClassBuilder.hpp"
#include "platform/render/RenderWorld.hpp"

namespace sl {

/// A tracer: a flat band from `from` to `to` (world points) that fades out over `lifetime`
/// seconds of game time from when it is enabled or shown.
class LineEffect final : public RenderComponent<LineEffect> {
public:
    static constexpr std::string_view kClassName = "LineEffect";
    static void describe(ClassBuilder<LineEffect>& c);
    static LiveSet<LineEffect>& listIn(RenderWorld& world) { return world.lines; }

    /// Draws the line between two world points from now on, for another `lifetime`.
    void show(const Vec3& from, const Vec3& to);
    const Vec3& from() const { return from_; }
    const Vec3& to() const { return to_; }
    float width() const { return width_; }
    /// The colour with its alpha faded by age; alpha 0 once the lifetime is over.
    Vec4 currentColor() const;
    bool visible() const { return age_ < lifetime_; }

protected:
    void onEnable() override;
    void update() override;

private:
    Vec3 from_{0.0f};
    Vec3 to_{0.0f, 0.0f, 1.0f};
    float width_ = 0.03f;
    Vec4 color_{1.0f, 0.9f, 0.55f, 0.9f};
    float lifetime_ = 0.06f;
    float age_ = 0.0f;
};

}  // namespace sl
