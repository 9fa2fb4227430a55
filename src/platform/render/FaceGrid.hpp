#pragma once

#include <vector>

#include "platform/render/MeshData.hpp"

namespace sl {

/// A flat four-sided face (a parallelogram) cut into a grid of cells, so light baked per vertex
/// can change across it. Points run row by row, `columns + 1` to a row, `rows + 1` rows; point
/// (0, 0) and the face's first corner are one, and columns run towards its second corner.
struct FaceGrid {
    int columns = 1;
    int rows = 1;
    std::vector<Vertex> points;

    Vertex& at(int column, int row) { return points[static_cast<std::size_t>(row * (columns + 1) + column)]; }
    const Vertex& at(int column, int row) const {
        return points[static_cast<std::size_t>(row * (columns + 1) + column)];
    }
};

/// A mesh with its flat four-sided faces cut into grids and its other triangles as they were.
struct GriddedMesh {
    std::vector<FaceGrid> faces;
    MeshData rest;

    /// The triangles as one mesh again, wound as before. Each face is halved across its longer
    /// side until the light inside each part is within `tolerance` (per channel) of the blend of
    /// the part's corners: evenly lit faces go back to two triangles, and small cells stay only
    /// where light changes. A part whose sides meet smaller neighbours is drawn as a fan from its
    /// middle through every corner on its sides, so no corner sits on another triangle's edge (a
    /// corner there would leave pixel cracks).
    MeshData assemble(float tolerance) const;
};

/// How finely `gridFaces` cuts.
struct FaceCuts {
    float cellSize = 1.0f;   ///< cells are no longer than this on a side
    float smallFace = 0.0f;  ///< a face with no side longer than this stays one cell
    int maxCells = 128;      ///< along one side of a face
};

/// Cuts every face of `mesh` made of two consecutive triangles that form a parallelogram into cells
/// as `cuts` says; positions, normals, texture coordinates and light are blended across the face
/// from its corners. Other triangles, such as the rings of a sphere, go to `rest` unchanged.
GriddedMesh gridFaces(const MeshData& mesh, const FaceCuts& cuts);

}  // namespace sl
