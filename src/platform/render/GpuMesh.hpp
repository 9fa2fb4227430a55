#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/render/MeshData.hpp"

namespace sl {

/// Where one copy of a mesh drawn many times in a call stands: its model matrix and the matrix
/// that turns its normals.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
};

/// The placements of the instanced draws of one camera, rewritten each time.
class InstanceStream {
public:
    InstanceStream();
    ~InstanceStream();
    InstanceStream(const InstanceStream&) = delete;
    InstanceStream& operator=(const InstanceStream&) = delete;

    /// Replaces the placements with `instances`.
    void upload(const std::vector<MeshInstance>& instances);
    unsigned buffer() const { return buffer_; }

private:
    unsigned buffer_ = 0;
};

/// An indexed triangle mesh on the GPU, drawn with attributes 0 position, 1 normal, 2 uv, 3 light;
/// drawn as instances, 4-7 take the model matrix and 8-10 the normal matrix of each.
/// Needs a current OpenGL context for its whole life.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    /// Draws the mesh once at each of the `count` placements of `instances` from `first` on.
    void drawInstances(const InstanceStream& instances, std::size_t first, std::size_t count) const;
    std::size_t triangleCount() const { return indexCount_ / 3; }

private:
    unsigned vao_ = 0;
    unsigned buffers_[2] = {0, 0};
    std::size_t indexCount_ = 0;
};

/// One float attribute of a streamed vertex: its location, component count and byte offset.
struct StreamAttribute {
    unsigned location;
    int components;
    std::size_t offset;
};

/// Triangles whose vertices are rewritten every frame (lines, particles, the UI).
class VertexStream {
public:
    VertexStream(std::size_t vertexSize, std::initializer_list<StreamAttribute> attributes);
    ~VertexStream();
    VertexStream(const VertexStream&) = delete;
    VertexStream& operator=(const VertexStream&) = delete;

    /// Replaces the vertices with `count` of `vertexSize` bytes each.
    void upload(const void* vertices, std::size_t count);
    /// Draws `count` vertices from `first` as triangles.
    void draw(std::size_t first, std::size_t count) const;

private:
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    std::size_t vertexSize_;
};

}  // namespace sl
