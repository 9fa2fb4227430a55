#pragma once

#include <glm/mat4x4.hpp>

namespace sl {

class GameObject;

/// The matrix from `object`'s local space to the world: its parents' placements, then its own
/// position, rotation and scale.
glm::mat4 worldMatrix(const GameObject& object);

}  // namespace sl
