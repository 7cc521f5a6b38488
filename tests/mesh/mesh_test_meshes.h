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

// Subdivided icosahedron of radius r, faces counter-clockwise seen from outside.
inline meshShape icosphere(double r, int levels) {
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    std::vector<vec3> p = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                           {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                           {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<std::size_t, 3>> f = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (vec3& q : p)
        q.normalize();
    for (int level = 0; level < levels; ++level) {
        std::map<std::pair<std::size_t, std::size_t>, std::size_t> midpoints;
        const auto mid = [&](std::size_t a, std::size_t b) {
            const auto key = std::minmax(a, b);
            const auto found = midpoints.find(key);
            if (found != midpoints.end())
                return found->second;
            vec3 m = (p[a] + p[b]) * 0.5;
            p.push_back(m.normalize());
            midpoints.emplace(key, p.size() - 1);
            return p.size() - 1;
        };
        std::vector<std::array<std::size_t, 3>> finer;
        for (const auto& [a, b, c] : f) {
            const std::size_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            finer.push_back({a, ab, ca});
            finer.push_back({b, bc, ab});
            finer.push_back({c, ca, bc});
            finer.push_back({ab, bc, ca});
        }
        f = std::move(finer);
    }
    meshShape shape;
    for (const vec3& q : p)
        shape.positions.push_back(q * r);
    for (const auto& [a, b, c] : f)
        shape.faces.push_back({a + 1, b + 1, c + 1});
    return shape;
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

// Torus with tube radius r around a centre circle of radius R in the xy plane.
inline meshShape torus(double R, double r, int nu, int nv) {
    const double pi = 3.141592653589793;
    meshShape shape;
    const auto id = [&](int i, int j) {
        return static_cast<std::uint64_t>((j % nv) * nu + (i % nu) + 1);
    };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            const double u = 2.0 * pi * i / nu, v = 2.0 * pi * j / nv;
            shape.positions.push_back({(R + r * std::cos(v)) * std::cos(u),
                                       (R + r * std::cos(v)) * std::sin(u), r * std::sin(v)});
        }
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            shape.faces.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            shape.faces.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    return shape;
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
