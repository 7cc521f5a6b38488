/*
 * Copies the vertex and face records of a mesh into flat columns. Each gather function walks the
 * vertices or the faces in the container's own order, so the same row of two vertex arrays means
 * the same vertex as long as the mesh does not change between the calls. gatherTriangles relies on
 * that order to turn vertex ids into rows. Buffer sizes are not checked here; the caller must take
 * them from the same mesh.
 */
#include "mesh_arrays.h"

#include <algorithm>
#include <vector>

#include "mesh/shape_quantities.h"

namespace velmora_python {

using namespace velmora;

namespace {

// The vector type counts its components from 1 and the buffer from 0: row 2 fills out[6] to out[8]
// from v[1] to v[3].
void put3(double* out, std::size_t row, const base_math::basevector<double, 3>& v) {
    out[3 * row] = v[1];
    out[3 * row + 1] = v[2];
    out[3 * row + 2] = v[3];
}

}  // namespace

void gatherPositions(const meshObject& mesh, double* positions) {
    std::size_t row = 0;
    for (const auto& [id, v] : mesh.vertices)
        put3(positions, row++, v->position);
}

void gatherIds(const meshObject& mesh, std::uint64_t* ids) {
    for (const auto& [id, v] : mesh.vertices)
        *ids++ = id;
}

void gatherBoundary(const meshObject& mesh, bool* boundary) {
    for (const auto& [id, v] : mesh.vertices)
        *boundary++ = v->boundary;
}

bool gatherTriangles(const meshObject& mesh, std::int64_t* corners) {
    // A corner names its vertex by id (a replaced vertex record keeps the id of the one that
    // replaced it); the row of an id is its rank among the ids, which for the usual dense run
    // of ids is a subtraction.
    std::vector<std::uint64_t> ids;
    ids.reserve(mesh.vertices.size());
    for (const auto& [id, v] : mesh.vertices)
        ids.push_back(id);
    // Ascending distinct ids have no gap exactly when this holds: 5, 6, 7 gives 7 - 5 = 2 = 3 - 1,
    // while 5, 6, 8 gives 3 and needs the search.
    const bool dense = !ids.empty() && ids.back() - ids.front() == ids.size() - 1;
    const auto rowOf = [&](std::uint64_t id) -> std::int64_t {
        if (dense)
            return static_cast<std::int64_t>(id - ids.front());
        // Gives the rank only for an id that is in the list: among 5, 6, 8 the id 8 gets row 2.
        return std::lower_bound(ids.begin(), ids.end(), id) - ids.begin();
    };
    std::size_t f = 0;
    for (const auto& [id, face] : mesh.faces) {
        if (face->vertices.size() != 3)
            return false;
        for (std::size_t k = 0; k < 3; ++k)
            corners[3 * f + k] = rowOf(face->vertices[k]->id);
        ++f;
    }
    return true;
}

void gatherFaceNormals(const meshObject& mesh, double* normals) {
    std::size_t row = 0;
    for (const auto& [id, face] : mesh.faces)
        put3(normals, row++, face->normal);
}

void gatherFaceAreas(const meshObject& mesh, double* areas) {
    for (const auto& [id, face] : mesh.faces)
        *areas++ = face->area;
}

void gatherCurvature(const meshObject& mesh, const curvatureColumns& out) {
    std::size_t row = 0;
    for (const auto& [id, vertex] : mesh.vertices) {
        const meshVertex& v = *vertex;
        out.K[row] = v.gaussCurvature;
        out.H[row] = v.meanCurvature;
        out.k1[row] = v.k1;
        out.k2[row] = v.k2;
        // Derived here from the k1 and k2 the record holds now, one-ring or fitted, so these four
        // columns agree with the two above.
        const velmora::shapeQuantities q = velmora::computeShapeQuantities(v.k1, v.k2);
        out.kmax[row] = q.kmax;
        out.kmin[row] = q.kmin;
        out.shapeIndex[row] = q.shapeIndex;
        out.curvedness[row] = q.curvedness;
        put3(out.d1, row, v.principalDir1);
        put3(out.d2, row, v.principalDir2);
        put3(out.normal, row, v.normal);
        out.gaussSign[row] = v.gaussSign;
        out.angleSum[row] = v.angleSum;
        out.mixedArea[row] = v.mixedArea;
        ++row;
    }
}

}  // namespace velmora_python
