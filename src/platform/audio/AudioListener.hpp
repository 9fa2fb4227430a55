#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// Marks the ears of the scene, usually on the main camera: 3D sounds are heard from its
/// object's position and facing. The first active one counts; with none the ears stay at the
/// origin looking along +z.
class AudioListener final : public Behaviour {
public:
    static void describe(ClassBuilder<AudioListener>& c);
};

}  // namespace sl
