// Per-vertex and per-face data of one mesh gathered into caller-provided row-major buffers
// (the NumPy arrays' own memory), with the model to the caller alone: even reading a mesh may
// sort its id order on the way. The records of a mesh do not lie in arrays, so every column
// is one gather; rows follow ascending vertex id, faces ascending face id. No GIL needed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mesh/mesh_object.h"

namespace velmora_python {

// xyz per vertex (N x 3).
void gatherPositions(const velmora::meshObject& mesh, double* positions);
// The vertex ids (N).
void gatherIds(const velmora::meshObject& mesh, std::uint64_t* ids);
// Boundary flags (N).
void gatherBoundary(const velmora::meshObject& mesh, bool* boundary);

// The three corners of every face as rows of the vertex arrays (F x 3). False, with nothing
// promised about `corners`, if a face is not a triangle (loaded models hold triangles only).
bool gatherTriangles(const velmora::meshObject& mesh, std::int64_t* corners);
// Unit normal (F x 3) and area (F) of every face, in ascending face id.
void gatherFaceNormals(const velmora::meshObject& mesh, double* normals);
void gatherFaceAreas(const velmora::meshObject& mesh, double* areas);

// The curvature results of every vertex; each pointer is N (or N x 3) values.
struct curvatureColumns {
    double* K;
    double* H;
    double* k1;
    double* k2;
    double* kmax;
    double* kmin;
    double* shapeIndex;
    double* curvedness;
    double* d1;      // N x 3
    double* d2;      // N x 3
    double* normal;  // N x 3
    std::int32_t* gaussSign;
    double* angleSum;
    double* mixedArea;
};
void gatherCurvature(const velmora::meshObject& mesh, const curvatureColumns& out);

}  // namespace velmora_python
