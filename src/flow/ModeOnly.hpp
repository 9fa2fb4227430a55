#pragma once

#include <vector>

#include "flow/GameTypes.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// Keeps its object only in the game modes of `modes` (a level number has no place in a team
/// deathmatch): when the object is created in any other mode, it hides it. The mode cannot change
/// while a scene runs, so that once is enough.
class ModeOnly final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ModeOnly";
    static void describe(ClassBuilder<ModeOnly>& c);

protected:
    void awake() override;

private:
    std::vector<GameTypes> modes;
};

}  // namespace sl
