/*
 * Turns each UI quad into two triangles that share the diagonal from tl to br, and gathers
 * neighbouring quads of one texture into a batch.
 */
#include "platform/render/UiGeometry.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace sl {

void buildUiGeometry(const UiDrawList& list, std::vector<UiVertex>& vertices, std::vector<UiBatch>& batches) {
    vertices.clear();
    batches.clear();
    for (const UiQuad& q : list.quads) {
        // Window y grows downwards, so a counter-clockwise turn on screen is a negative angle here.
        const float a = glm::radians(q.rotationDegrees);
        const float c = std::cos(a);
        const float s = std::sin(a);
        auto place = [&](const Vec2& p) {
            const Vec2 d = p - q.pivot;
            // Unrotated corners pass through untouched, free of rounding.
            return q.rotationDegrees == 0.0f ? p : q.pivot + Vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
        };
        const UiVertex tl{place(q.min), q.uvMin, q.color};
        const UiVertex tr{place({q.max.x, q.min.y}), {q.uvMax.x, q.uvMin.y}, q.color};
        const UiVertex br{place(q.max), q.uvMax, q.color};
        const UiVertex bl{place({q.min.x, q.max.y}), {q.uvMin.x, q.uvMax.y}, q.color};
        // Only the last batch is compared, so textures A, A, B, A give batches of 12, 6 and 6
        // vertices; joining the final A to the first would draw it beneath B.
        if (batches.empty() || batches.back().texture != q.texture) batches.push_back({q.texture, vertices.size(), 0});
        vertices.insert(vertices.end(), {tl, bl, br, tl, br, tr});
        batches.back().count += 6;
    }
}

}  // namespace sl
