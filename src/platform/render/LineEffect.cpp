/*
 * Keeps the age of a band between two world points, counted in game time, and derives its fading
 * colour from it; enabling it or calling `show` starts the fade again.
 */
#include "platform/render/LineEffect.hpp"

#include "platform/core/Time.hpp"

namespace sl {

void LineEffect::describe(ClassBuilder<LineEffect>& c) {
    c.field("from", &LineEffect::from_);
    c.field("to", &LineEffect::to_);
    c.field("width", &LineEffect::width_);
    c.field("color", &LineEffect::color_);
    c.field("lifetime", &LineEffect::lifetime_);
    c.runtime("age", &LineEffect::age_);
}

void LineEffect::show(const Vec3& from, const Vec3& to) {
    from_ = from;
    to_ = to;
    age_ = 0.0f;
}

Vec4 LineEffect::currentColor() const {
    if (!visible()) return Vec4(Vec3(color_), 0.0f);
    // An age of 0.03 in a lifetime of 0.06 halves the alpha. The check above also keeps a zero
    // lifetime out of this division.
    return Vec4(Vec3(color_), color_.a * (1.0f - age_ / lifetime_));
}

void LineEffect::onEnable() {
    RenderComponent::onEnable();
    age_ = 0.0f;
}

void LineEffect::update() {
    age_ += static_cast<float>(time().deltaTime);
}

}  // namespace sl
