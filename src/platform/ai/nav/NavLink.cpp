/*
 * Exposes a link's end, radius and direction setting as fields under fixed names.
 */
#include "platform/ai/nav/NavLink.hpp"

namespace sl {

void NavLink::describe(ClassBuilder<NavLink>& c) {
    c.field("end", &NavLink::end);
    c.field("radius", &NavLink::radius);
    c.field("bidirectional", &NavLink::bidirectional);
}

}  // namespace sl
