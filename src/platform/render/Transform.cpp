/*
 * Multiplies translation, rotation and scale so that scale acts on a point first, then recurses
 * through the parents until an object has none.
 */
#include "platform/render/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.hpp"

namespace sl {

glm::mat4 worldMatrix(const GameObject& object) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), object.localPosition()) *
                            glm::mat4_cast(object.localRotation()) * glm::scale(glm::mat4(1.0f), object.localScale());
    return object.parent() ? worldMatrix(*object.parent()) * local : local;
}

}  // namespace sl
