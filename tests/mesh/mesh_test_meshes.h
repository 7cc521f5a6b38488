// Small meshes for the mesh tests, built the way the readers build them: addVertex with
// 1-based ids, addFace per face, then centerModel on the whole model.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "math/basevector.h"
#include "mesh/mesh_model.h"
#include "mesh/mesh_object.h"
#include "mesh/model_geometry.h"
#include "shapes/generated_mesh.h"

namespace velmora {

namespace mesh_test {

using vec3 = base_math::basevector<double, 3>;

struct meshShape {
    std::vector<vec3> positions;                    // vertex i has id i + 1
    std::vector<std::vector<std::uint64_t>> faces;  // 1-based ids, three or four each
};

inline void fill(meshObject& mesh, const meshShape& shape) {
    for (std::size_t i = 0; i < shape.positions.size(); ++i)
        mesh.addVertex(i + 1, shape.positions[i]);
    for (const auto& f : shape.faces) {
        if (f.size() == 3)
            mesh.addFace(f[0], f[1], f[2]);
        else
            mesh.addFace(f[0], f[1], f[2], f[3]);
    }
}

inline std::unique_ptr<meshObject> buildMesh(const meshShape& shape) {
    auto mesh = std::make_unique<meshObject>();
    fill(*mesh, shape);
    return mesh;
}

// A loaded model: every shape becomes one mesh, then the model is centred.
inline std::unique_ptr<meshModel> loadModel(const std::vector<meshShape>& shapes) {
    auto model = std::make_unique<meshModel>();
    for (const meshShape& shape : shapes) {
        model->meshObjects.push_back(std::make_unique<meshObject>());
        fill(*model->meshObjects.back(), shape);
    }
    centerModel(*model);
    return model;
}

inline meshShape scaled(meshShape shape, double s) {
    for (vec3& p : shape.positions)
        p = p * s;
    return shape;
}

// The shapes of shapes/generated_mesh.h as mesh shapes (index i becomes id i + 1).
inline meshShape fromGenerated(const generatedMesh& mesh) {
    meshShape shape;
    shape.positions.reserve(mesh.positions.size());
    for (const auto& p : mesh.positions)
        shape.positions.push_back({p[0], p[1], p[2]});
    mesh.forEachFace([&](const std::uint32_t* corners, std::size_t count) {
        std::vector<std::uint64_t> face;
        for (std::size_t k = 0; k < count; ++k)
            face.push_back(std::uint64_t{corners[k]} + 1);
        shape.faces.push_back(std::move(face));
    });
    return shape;
}

// Subdivided icosahedron of radius r, faces counter-clockwise seen from outside.
inline meshShape icosphere(double r, int levels) {
    return fromGenerated(scaledMesh(makeIcosphere(levels), r));
}

// Open cylinder about the z axis: `segments` around, `rings` + 1 rings of vertices over
// `height`, each grid quad cut into two triangles; outward orientation.
inline meshShape cylinder(double r, double height, int segments, int rings) {
    const double pi = 3.141592653589793;
    meshShape shape;
    const auto id = [&](int i, int j) {
        return static_cast<std::uint64_t>(j * segments + (i % segments) + 1);
    };
    for (int j = 0; j <= rings; ++j)
        for (int i = 0; i < segments; ++i) {
            const double a = 2.0 * pi * i / segments;
            shape.positions.push_back({r * std::cos(a), r * std::sin(a), height * j / rings});
        }
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            shape.faces.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            shape.faces.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    return shape;
}

// Torus with tube radius r around a centre circle of radius R in the xy plane: nu vertices
// along the centre circle, nv around the tube; the vertex at angles (2 pi i / nu, 2 pi j / nv)
// has id i nv + j + 1.
inline meshShape torus(double R, double r, int nu, int nv) {
    return fromGenerated(
        makeTorusGrid(R, r, static_cast<std::uint32_t>(nu), static_cast<std::uint32_t>(nv), false));
}

// Flat n x n grid of unit squares in the xy plane, each cut into two triangles (normal +z).
inline meshShape flatGrid(int n) {
    meshShape shape;
    const auto id = [&](int i, int j) { return static_cast<std::uint64_t>(j * (n + 1) + i + 1); };
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            shape.positions.push_back({double(i), double(j), 0.0});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            shape.faces.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            shape.faces.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    return shape;
}

// Saddle z = a (x^2 - y^2) over a triangular lattice of spacing h (see makeLatticeSaddle);
// the centre, above the origin, has id n (2 n + 1) + n + 1.
inline meshShape saddle(double h, int n, double a) {
    return fromGenerated(makeLatticeSaddle(h, n, a));
}

// Fan of six equilateral triangles of side 1 around the centre (id 1) with rim ids 2..7 in
// counter-clockwise order; faces listed in fan order starting at the rim vertex 2.
inline meshShape hexFan() {
    const double pi = 3.141592653589793;
    meshShape shape;
    shape.positions.push_back({0.0, 0.0, 0.0});
    for (int k = 0; k < 6; ++k)
        shape.positions.push_back({std::cos(pi * k / 3.0), std::sin(pi * k / 3.0), 0.0});
    for (std::uint64_t k = 0; k < 6; ++k)
        shape.faces.push_back({1, 2 + k, 2 + (k + 1) % 6});
    return shape;
}

}  // namespace mesh_test

}  // namespace velmora
