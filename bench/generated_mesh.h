// Test meshes for the benchmarks, made in memory and written as OBJ so that every tool reads
// the same file.
//
// icosphere(L): the icosahedron split L times (each triangle into four, midpoints pushed out
// to the unit sphere): 20·4^L faces, 10·4^L + 2 vertices, outward (counter-clockwise seen
// from outside). torus(L): major radius 1, minor radius 0.4, a grid of 4·2^L by 5·2^(L-1)
// quads (L >= 1), each cut into two triangles unless quads are asked for, so it has the same
// face count as icosphere(L); outward too. Levels above 10 are refused (they would not fit
// 32-bit corner indices in a sensible amount of memory).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct generatedMesh {
    std::vector<std::array<double, 3>> positions;
    // Zero-based vertex indices, cornersPerFace of them per face.
    std::vector<std::uint32_t> corners;
    std::size_t cornersPerFace = 3;

    std::size_t faceCount() const { return corners.size() / cornersPerFace; }
};

generatedMesh makeIcosphere(int level);
generatedMesh makeTorus(int level, bool quads);
// "icosphere" or "torus" (triangles); an empty mesh for any other kind or a level out of range.
generatedMesh makeMesh(const std::string& kind, int level);

// Writes "v x y z" with %.9g (enough to give every float back exactly) and "f a b c[ d]"
// with one-based indices. Returns "" or why the file could not be written.
std::string writeObj(const generatedMesh& mesh, const std::string& path,
                     const std::string& comment);
// Writes binary little-endian PLY as scanners do: float x y z per vertex, a face list of
// uchar count and int indices. The floats are the OBJ's %.9g values rounded to float.
std::string writeBinaryPly(const generatedMesh& mesh, const std::string& path,
                           const std::string& comment);
