/*
 * Sums frame time on each update and asks the engine to destroy the object at the limit; zero
 * seconds ends it on the first update.
 */
#include "platform/core/Lifetime.hpp"

#include "platform/core/Engine.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

void Lifetime::describe(ClassBuilder<Lifetime>& c) {
    c.field("seconds", &Lifetime::seconds_);
    c.runtime("age", &Lifetime::age_);
}

void Lifetime::update() {
    age_ += static_cast<float>(time().deltaTime);
    if (age_ >= seconds_) engine().destroy(gameObject());
}

}  // namespace sl
