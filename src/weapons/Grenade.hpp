#pragma once

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

class ObjectTemplate;

/// A thrown grenade: once `fuse` seconds of game time have passed since it appeared, it puts its
/// `explosion` where it lies and goes.
class Grenade final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Grenade";
    static void describe(ClassBuilder<Grenade>& c);

    float fuse = 3.0f;
    std::shared_ptr<const ObjectTemplate> explosion;

protected:
    void update() override;

private:
    float burning_ = 0.0f;
};

}  // namespace sl
