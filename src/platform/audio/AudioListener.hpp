#pragma once

#include "platform/core/Behaviour.hpp"

namespace sl {

/// Marks the ears of the scene, usually on the main camera: 3D sounds are heard from its
/// object's position and facing. The first active one counts; with none the ears stay at the
/// origin looking along +z.
class AudioListener final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AudioListener";
};

}  // namespace sl
