/*
 * Puts vertices, indices and per-instance placements into GL buffers and draws them as triangles.
 * A mesh is filled once and records its layout in a vertex array; drawing instances adds
 * attributes to that same array, read from a separate instance stream. A vertex stream fixes its
 * layout at construction and is refilled by `upload`, which must come before `draw`. Every call,
 * destructors included, needs the OpenGL context to be current.
 */
#include "platform/render/GpuMesh.hpp"

#include <epoxy/gl.h>

namespace sl {
namespace {

// With a buffer bound, GL takes the pointer argument as a byte offset into it.
const void* byteOffset(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& mesh) : indexCount_(mesh.indices.size()) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(2, buffers_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be bound first; `draw` then needs no
    // index buffer of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, light)));
    // Unbound so that a later index buffer binding elsewhere does not replace the one stored here.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(2, buffers_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw() const {
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
}

// Draws `count` placements from the stream's last upload, starting at number `first`; both count
// instances, not bytes.
void GpuMesh::drawInstances(const InstanceStream& instances, std::size_t first, std::size_t count) const {
    if (count == 0) return;
    constexpr GLuint kModel = 4;
    constexpr GLuint kNormalMatrix = 8;
    glBindVertexArray(vao_);
    // Each attribute pointer below captures the buffer bound at the time it is set, so this must
    // come before them.
    glBindBuffer(GL_ARRAY_BUFFER, instances.buffer());
    // GL 3.3 has no base instance, so the attributes start at the first placement instead.
    const std::size_t start = first * sizeof(MeshInstance);
    // A matrix attribute takes one location per column: the model matrix fills 4 to 7 and the
    // normal matrix 8 to 10. Column 2 of the model starts 2 × 16 = 32 bytes into it.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              byteOffset(start + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
        // A divisor of 1 moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(kModel + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(kNormalMatrix + column);
        glVertexAttribPointer(kNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              byteOffset(start + offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3)));
        glVertexAttribDivisor(kNormalMatrix + column, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
}

InstanceStream::InstanceStream() {
    glGenBuffers(1, &buffer_);
}

InstanceStream::~InstanceStream() {
    glDeleteBuffers(1, &buffer_);
}

void InstanceStream::upload(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A new store each time, so the driver may still draw from the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
}

VertexStream::VertexStream(std::size_t vertexSize, std::initializer_list<StreamAttribute> attributes)
    : vertexSize_(vertexSize) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The pointers refer to the buffer object, not its store, so they still hold after `upload`
    // gives it a new one.
    for (const StreamAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(vertexSize),
                              byteOffset(a.offset));
    }
    glBindVertexArray(0);
}

VertexStream::~VertexStream() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

// `vertices` must hold `count` whole vertices of the size given at construction: 100 of 28 bytes
// make 2800 bytes.
void VertexStream::upload(const void* vertices, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Orphaning the old store lets the driver keep drawing from it while we write the new one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * vertexSize_), vertices, GL_STREAM_DRAW);
}

// Both numbers count vertices, so one upload can be drawn in several ranges, for instance with
// other state between them.
void VertexStream::draw(std::size_t first, std::size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

}  // namespace sl
