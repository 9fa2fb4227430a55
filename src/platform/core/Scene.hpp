#pragma once

#include <string>
#include <vector>

namespace sl {

class GameObject;

/// A loaded scene: its place in the build list and its root objects in file order.
struct Scene {
    std::string name;
    int buildIndex = -1;  ///< -1 for the scene of objects that survive loads
    std::vector<GameObject*> roots;
};

}  // namespace sl
