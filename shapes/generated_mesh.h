// The generated surfaces of the tests, the CLI's tests and the benchmarks, made in memory;
// written as OBJ files (writeObj for the benchmarks' large files, objText for tests) so that
// every tool reads the same model.
//
// icosphere(L): the icosahedron split L times (each triangle into four, midpoints pushed out
// to the unit sphere): 20·4^L faces, 10·4^L + 2 vertices, outward (counter-clockwise seen
// from outside). torus(L): major radius 1, minor radius 0.4, a grid of 4·2^L by 5·2^(L-1)
// quads (L >= 1), each cut into two triangles unless quads are asked for, so it has the same
// face count as icosphere(L); outward too. Levels above 10 are refused (they would not fit
// 32-bit corner indices in a sensible amount of memory).
//
// The test shapes, for analytic curvature values:
// torusGrid: around x across vertices, u = 2 pi i / around along the major circle (radius
//   major) outside, v = 2 pi j / across along the minor one; vertex (i, j) has index
//   i across + j; faces (u, v) increasing, so outward.
// uvSphere: the poles (first and last) and rings - 1 rings of segments vertices; triangles
//   around the poles, quads between rings; outward.
// gridSaddle: z = a (x^2 - y^2) over [-halfWidth, halfWidth]^2 as cells x cells quads;
//   vertex (i, j), x from i and y from j, has index i (cells + 1) + j; normal +z.
// latticeSaddle: z = a (x^2 - y^2) over a triangular lattice of spacing h: vertex (i, j),
//   i and j in [-n, n], lies above i e1 + j e2 with e1 = (h, 0), e2 = (h / 2, h sqrt(3) / 2)
//   and has index (j + n)(2 n + 1) + i + n; triangles counter-clockwise seen from +z. Every
//   inner vertex has the six neighbours p +- e1, p +- e2, p +- (e2 - e1) and the triangles
//   stay acute on the surface, so estimates at the centre converge as h shrinks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

struct generatedMesh {
    std::vector<std::array<double, 3>> positions;
    // Zero-based vertex indices, face after face: cornersPerFace per face, or faceSizes[f]
    // for face f when faceSizes is not empty (faces of mixed sizes).
    std::vector<std::uint32_t> corners;
    std::size_t cornersPerFace = 3;
    std::vector<std::uint8_t> faceSizes;

    std::size_t faceCount() const {
        return faceSizes.empty() ? corners.size() / cornersPerFace : faceSizes.size();
    }
    // Calls visit(first, count) with each face's corners, in order.
    template <typename Visit>
    void forEachFace(const Visit& visit) const {
        std::size_t at = 0;
        for (std::size_t f = 0; f < faceCount(); ++f) {
            const std::size_t n = faceSizes.empty() ? cornersPerFace : faceSizes[f];
            visit(corners.data() + at, n);
            at += n;
        }
    }
};

generatedMesh makeIcosphere(int level);
generatedMesh makeTorus(int level, bool quads);
generatedMesh makeTorusGrid(double major, double minor, std::uint32_t around, std::uint32_t across,
                            bool quads);
generatedMesh makeUvSphere(double radius, int rings, int segments);
generatedMesh makeGridSaddle(double halfWidth, int cells, double a);
generatedMesh makeLatticeSaddle(double h, int n, double a);
// Every position times s.
generatedMesh scaledMesh(generatedMesh mesh, double s);
// "icosphere" or "torus" (triangles); an empty mesh for any other kind or a level out of range.
generatedMesh makeMesh(const std::string& kind, int level);

// Writes "v x y z" with %.9g (enough to give every float back exactly) and "f a b c[ d]"
// with one-based indices. Returns "" or why the file could not be written.
std::string writeObj(const generatedMesh& mesh, const std::string& path,
                     const std::string& comment);
// The mesh as OBJ text for a test's file: an "o NAME" line when a name is given, then
// positions with %.17g (every double given back exactly) and one-based faces.
std::string objText(const generatedMesh& mesh, const std::string& name = "");
// Writes binary little-endian PLY as scanners do: float x y z per vertex, a face list of
// uchar count and int indices. The floats are the OBJ's %.9g values rounded to float.
std::string writeBinaryPly(const generatedMesh& mesh, const std::string& path,
                           const std::string& comment);

}  // namespace velmora
