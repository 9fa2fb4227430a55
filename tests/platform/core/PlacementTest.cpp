/*
 * Builds chains of three nested objects and places test points through the innermost one in two
 * ways, by its matrix and by transformPoint, next to a product that glm forms from the same parts.
 * A wrong order of the parts or a lost ancestor shows up as a difference on some axis.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "EngineTestSupport.hpp"

namespace sl {
namespace {

class Placement_ : public test::EngineTest {};

struct Part {
    Vec3 position;
    Vec3 turnDegrees;
    Vec3 scale;
};

// A chain as a soldier's arm is built: each row's matrix must carry a point where placing it
// part by part does, and where the plain product of translation, rotation and scale does.
TEST_F(Placement_, ANestedPartsMatrixPlacesPointsAsItsChainOfPlacementsDoes) {
    // The third chain mixes turns with unequal scales, which skews the axes, so no single
    // position, rotation and scale could stand for it.
    const Part chains[][3] = {
        {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
        {{{3, 1, -2}, {0, 90, 0}, {1, 1, 1}},
         {{0, 1.5f, 0}, {30, 0, 0}, {1, 1, 1}},
         {{0.2f, 0, 0.4f}, {0, 0, 45}, {1, 1, 1}}},
        {{{-1, 0, 5}, {10, 20, 30}, {2, 0.5f, 3}},
         {{1, 2, 3}, {-40, 15, 80}, {0.25f, 4, 1}},
         {{0, 0, 1}, {5, -60, 0}, {1, 2, 0.5f}}},
    };
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3f, -2, 7}};
    for (const auto& chain : chains) {
        GameObject* parent = nullptr;
        glm::mat4 product(1.0f);
        for (const Part& part : chain) {
            GameObject& object = engine_.createObject("Part", parent);
            object.setLocalPosition(part.position);
            object.setLocalRotation(Quat(glm::radians(part.turnDegrees)));
            object.setLocalScale(part.scale);
            // Each part multiplies on the right, so a point passes the innermost part first and
            // within a part is scaled, turned, then moved.
            product = product * glm::translate(glm::mat4(1.0f), part.position) *
                      glm::mat4_cast(object.localRotation()) * glm::scale(glm::mat4(1.0f), part.scale);
            parent = &object;
        }
        const glm::mat4 matrix = parent->localToWorld();
        // In the second chain the origin lands at about (0.2, 1.3, 0.346) in the root's space and
        // (3.346, 2.3, -2.2) in the world.
        for (const Vec3& p : points) {
            const Vec3 placed = parent->transformPoint(p);
            const Vec3 byMatrix(matrix * Vec4(p, 1.0f));
            const Vec3 byProduct(product * Vec4(p, 1.0f));
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(byMatrix[axis], placed[axis], 1e-4f) << "axis " << axis;
                EXPECT_NEAR(byMatrix[axis], byProduct[axis], 1e-4f) << "axis " << axis;
            }
        }
    }
}

}  // namespace
}  // namespace sl
