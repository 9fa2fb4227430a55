#pragma once

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class LineEffect;
class ObjectTemplate;

/// A rocket the launcher's firer makes in place of a tracer: the firer sets the copy's line from
/// the muzzle to the hit point; on its first frame the rocket hides that line and shows and flies
/// its `body` along it at `speed` (its trail emits while shown), then puts its `explosion` at the hit point and goes.
class RocketFlight final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "RocketFlight";
    static void describe(ClassBuilder<RocketFlight>& c);

    float speed = 40.0f;
    ObjectRef body;
    std::shared_ptr<const ObjectTemplate> explosion;

protected:
    void start() override;
    void update() override;

private:
    void arrive();

    Vec3 from_{0.0f};
    Vec3 to_{0.0f};
    float flown_ = 0.0f;
};

}  // namespace sl
