#pragma once

#include <cstddef>
#include <initializer_list>

#include "platform/render/MeshData.hpp"

namespace sl {

/// An indexed triangle mesh on the GPU, drawn with attributes 0 position, 1 normal, 2 uv, 3 light.
/// Needs a current OpenGL context for its whole life.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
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
