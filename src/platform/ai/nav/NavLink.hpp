#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// An off-mesh link of the navmesh from its object to `end`: a ladder, a drop from a ledge. Read
/// when the navmesh is built; agents cross it as part of a path.
class NavLink final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "NavLink";
    static void describe(ClassBuilder<NavLink>& c);

    ObjectRef end;
    /// How near the mesh an end must lie to join it.
    float radius = 0.6f;
    /// False for a one-way link (a drop).
    bool bidirectional = true;
};

}  // namespace sl
