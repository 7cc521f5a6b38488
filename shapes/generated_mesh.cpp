/*
 * Builds closed and open surfaces in memory as flat lists of positions and corner indices, and
 * turns them into OBJ text, OBJ files or binary PLY files. The grid-like makers append positions
 * in a fixed loop order and then compute each corner's index from that order, so the loops and the
 * index formula must change together. The writers walk the faces through forEachFace, which lets
 * the same code serve fixed and mixed face sizes. The file writers report failure as the system's
 * error text.
 */
#include "shapes/generated_mesh.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace velmora {

namespace {

constexpr int kMaxLevel = 10;
constexpr double kPi = 3.14159265358979323846;

// A zero vector would give NaN. The callers pass icosahedron corners or the sum of an edge's two
// ends, which are never opposite points of the sphere.
std::array<double, 3> onUnitSphere(double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

}  // namespace

generatedMesh makeIcosphere(int level) {
    generatedMesh mesh;
    if (level < 0 || level > kMaxLevel)
        return mesh;
    // The golden ratio, about 1.618, makes all edges of the twelve points equal. They lie 1.902
    // from the origin, so (-1, t, 0) becomes about (-0.526, 0.851, 0).
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    const double base[12][3] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (const auto& p : base)
        mesh.positions.push_back(onUnitSphere(p[0], p[1], p[2]));
    // Twenty triangles of indices into base; the rows do not break between triangles, so the
    // seventh is 5, 11, 4.
    mesh.corners = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                    4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                    6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    // Each step adds one vertex per edge: level 1 has 12 + 30 = 42 vertices and 80 faces.
    for (int step = 0; step < level; ++step) {
        // Each edge's midpoint once, keyed by its ordered ends.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
        auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
            // The two triangles at an edge walk it in opposite directions, so without the ordering
            // each would make its own midpoint and the surface would come apart along the edge.
            const auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
            const auto found = midpoints.find(key);
            if (found != midpoints.end())
                return found->second;
            const auto& p = mesh.positions[a];
            const auto& q = mesh.positions[b];
            const auto index = static_cast<std::uint32_t>(mesh.positions.size());
            // The sum needs no halving, as only its direction counts. p and q may dangle once
            // push_back has grown the vector, so they are not used after this line.
            mesh.positions.push_back(onUnitSphere(p[0] + q[0], p[1] + q[1], p[2] + q[2]));
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::uint32_t> finer;
        finer.reserve(mesh.corners.size() * 4);
        for (std::size_t f = 0; f < mesh.corners.size(); f += 3) {
            const std::uint32_t a = mesh.corners[f];
            const std::uint32_t b = mesh.corners[f + 1];
            const std::uint32_t c = mesh.corners[f + 2];
            const std::uint32_t ab = midpoint(a, b);
            const std::uint32_t bc = midpoint(b, c);
            const std::uint32_t ca = midpoint(c, a);
            // One triangle at each old corner, then the middle one, all wound like a, b, c.
            finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        // Swapped in only after the loop, which still reads the old corners.
        mesh.corners = std::move(finer);
    }
    return mesh;
}

// Level 1 gives 8 by 5 = 40 quads or 80 triangles, as many as icosphere(1). Level 0 is refused
// because it would need two and a half vertices across, and the shift by level - 1 would be
// negative.
generatedMesh makeTorus(int level, bool quads) {
    if (level < 1 || level > kMaxLevel)
        return {};
    // Along the major circle, then along the minor one.
    return makeTorusGrid(1.0, 0.4, 4u << level, 5u << (level - 1), quads);
}

generatedMesh makeTorusGrid(double major, double minor, std::uint32_t around, std::uint32_t across,
                            bool quads) {
    generatedMesh mesh;
    mesh.positions.reserve(static_cast<std::size_t>(around) * across);
    for (std::uint32_t i = 0; i < around; ++i) {
        const double u = 2.0 * kPi * i / around;
        for (std::uint32_t j = 0; j < across; ++j) {
            const double v = 2.0 * kPi * j / across;
            // Distance from the z axis: with radii 1 and 0.4 it runs from 1.4 outside to 0.6
            // inside.
            const double ring = major + minor * std::cos(v);
            mesh.positions.push_back({ring * std::cos(u), ring * std::sin(u), minor * std::sin(v)});
        }
    }
    auto index = [&](std::uint32_t i, std::uint32_t j) {
        // The remainders join the last row and column to the first, so the seam has no duplicate
        // vertices.
        return (i % around) * across + (j % across);
    };
    mesh.cornersPerFace = quads ? 4 : 3;
    mesh.corners.reserve(static_cast<std::size_t>(around) * across * (quads ? 4 : 6));
    for (std::uint32_t i = 0; i < around; ++i) {
        for (std::uint32_t j = 0; j < across; ++j) {
            // (u, v) increasing is counter-clockwise seen from outside.
            const std::uint32_t a = index(i, j);
            const std::uint32_t b = index(i + 1, j);
            const std::uint32_t c = index(i + 1, j + 1);
            const std::uint32_t d = index(i, j + 1);
            if (quads)
                mesh.corners.insert(mesh.corners.end(), {a, b, c, d});
            else
                mesh.corners.insert(mesh.corners.end(), {a, b, c, a, c, d});
        }
    }
    return mesh;
}

// Needs at least two rings. Every face appended to corners must also append its size to faceSizes,
// in the same order, or all later faces are read from the wrong place.
generatedMesh makeUvSphere(double radius, int rings, int segments) {
    generatedMesh mesh;
    mesh.positions.push_back({0.0, 0.0, radius});
    for (int i = 1; i < rings; ++i) {
        const double theta = kPi * i / rings;
        for (int j = 0; j < segments; ++j) {
            const double phi = 2 * kPi * j / segments;
            mesh.positions.push_back({radius * std::sin(theta) * std::cos(phi),
                                      radius * std::sin(theta) * std::sin(phi),
                                      radius * std::cos(theta)});
        }
    }
    mesh.positions.push_back({0.0, 0.0, -radius});
    const auto ring = [&](int i, int j) {
        // Ring 1 starts at index 1, after the north pole. With 3 rings and 4 segments, ring(2, 3)
        // is 1 + 4 + 3 = 8 and the south pole is 9.
        return static_cast<std::uint32_t>(1 + (i - 1) * segments + (j % segments));
    };
    const auto south = static_cast<std::uint32_t>(1 + (rings - 1) * segments);
    for (int j = 0; j < segments; ++j) {
        mesh.corners.insert(mesh.corners.end(), {0, ring(1, j), ring(1, j + 1)});
        mesh.faceSizes.push_back(3);
        // Stops at the last pair of rings; with two rings there is no quad and both caps share one
        // ring.
        for (int i = 1; i + 1 < rings; ++i) {
            mesh.corners.insert(mesh.corners.end(),
                                {ring(i, j), ring(i + 1, j), ring(i + 1, j + 1), ring(i, j + 1)});
            mesh.faceSizes.push_back(4);
        }
        mesh.corners.insert(mesh.corners.end(),
                            {ring(rings - 1, j), south, ring(rings - 1, j + 1)});
        mesh.faceSizes.push_back(3);
    }
    return mesh;
}

generatedMesh makeGridSaddle(double halfWidth, int cells, double a) {
    generatedMesh mesh;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            // Four cells over a half width of 1 give -1, -0.5, 0, 0.5 and 1, hence one more vertex
            // than cells each way.
            const double x = -halfWidth + 2 * halfWidth * i / cells;
            const double y = -halfWidth + 2 * halfWidth * j / cells;
            mesh.positions.push_back({x, y, a * (x * x - y * y)});
        }
    const auto id = [&](int i, int j) { return static_cast<std::uint32_t>(i * (cells + 1) + j); };
    mesh.cornersPerFace = 4;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            mesh.corners.insert(mesh.corners.end(),
                                {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)});
    return mesh;
}

generatedMesh makeLatticeSaddle(double h, int n, double a) {
    generatedMesh mesh;
    const double rowHeight = h * std::sqrt(3.0) / 2.0;
    for (int j = -n; j <= n; ++j)
        for (int i = -n; i <= n; ++i) {
            const double x = i * h + j * h / 2.0, y = j * rowHeight;
            mesh.positions.push_back({x, y, a * (x * x - y * y)});
        }
    const auto id = [&](int i, int j) {
        // Shifts the negative indices to start at 0: for n = 1 the centre (0, 0) gets 1 * 3 + 1 =
        // 4 of 0 to 8.
        return static_cast<std::uint32_t>((j + n) * (2 * n + 1) + (i + n));
    };
    for (int j = -n; j < n; ++j)
        for (int i = -n; i < n; ++i)
            mesh.corners.insert(mesh.corners.end(), {id(i, j), id(i + 1, j), id(i, j + 1),
                                                     id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)});
    return mesh;
}

// Works on its own copy. A negative s mirrors the points through the origin, which turns an
// outward surface inward.
generatedMesh scaledMesh(generatedMesh mesh, double s) {
    for (auto& p : mesh.positions)
        p = {s * p[0], s * p[1], s * p[2]};
    return mesh;
}

generatedMesh makeMesh(const std::string& kind, int level) {
    if (kind == "icosphere")
        return makeIcosphere(level);
    if (kind == "torus")
        return makeTorus(level, false);
    return {};
}

std::string writeObj(const generatedMesh& mesh, const std::string& path,
                     const std::string& comment) {
    errno = 0;
    // Closes the file on every return. Binary mode keeps line ends as a single newline on Windows
    // too.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               &std::fclose);
    if (!file)
        return std::strerror(errno);
    std::string text;
    text.reserve(1 << 20);
    char line[128];
    auto flushIfFull = [&](bool force) {
        // Writes out 256 bytes before the reserved megabyte is full, so that a further vertex line
        // fits without growing the string.
        if (text.size() > (1u << 20) - 256 || (force && !text.empty())) {
            if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size())
                return false;
            text.clear();
        }
        return true;
    };
    text += "# " + comment + "\n";
    bool ok = true;
    for (const auto& p : mesh.positions) {
        // Three numbers of at most 16 characters make at most 53 with the rest, so the line is
        // never cut short and n is the length really written.
        const int n = std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\n", p[0], p[1], p[2]);
        text.append(line, static_cast<std::size_t>(n));
        ok = ok && flushIfFull(false);
    }
    mesh.forEachFace([&](const std::uint32_t* corners, std::size_t count) {
        text += 'f';
        for (std::size_t k = 0; k < count; ++k) {
            const int n = std::snprintf(line, sizeof line, " %u", corners[k] + 1u);
            text.append(line, static_cast<std::size_t>(n));
        }
        text += '\n';
        ok = ok && flushIfFull(false);
    });
    ok = ok && flushIfFull(true);
    // fwrite may only have filled the stream's own buffer; flushing here brings out an error such
    // as a full disk while it can still be reported.
    if (!ok || std::fflush(file.get()) != 0)
        return std::strerror(errno);
    return "";
}

std::string objText(const generatedMesh& mesh, const std::string& name) {
    std::string text;
    if (!name.empty())
        text += "o " + name + "\n";
    char line[128];
    for (const auto& p : mesh.positions) {
        std::snprintf(line, sizeof line, "v %.17g %.17g %.17g\n", p[0], p[1], p[2]);
        text += line;
    }
    mesh.forEachFace([&](const std::uint32_t* corners, std::size_t count) {
        text += 'f';
        for (std::size_t k = 0; k < count; ++k)
            text += ' ' + std::to_string(corners[k] + 1u);
        text += '\n';
    });
    return text;
}

std::string writeBinaryPly(const generatedMesh& mesh, const std::string& path,
                           const std::string& comment) {
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               &std::fclose);
    if (!file)
        return std::strerror(errno);
    // The comment must hold no newline, or its remainder would be read as a header line.
    const std::string header =
        "ply\nformat binary_little_endian 1.0\ncomment " + comment + "\nelement vertex " +
        std::to_string(mesh.positions.size()) +
        "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
        std::to_string(mesh.faceCount()) + "\nproperty list uchar int vertex_indices\nend_header\n";
    std::string bytes = header;
    // The argument's type decides how many bytes go out, hence the casts below: 12 per vertex and
    // 1 + 3 * 4 = 13 per triangle. Bytes are copied in the machine's own order, which must be
    // little-endian to match the header.
    const auto put = [&](const auto value) {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        bytes.append(raw, sizeof value);
    };
    for (const auto& p : mesh.positions)
        for (const double x : p)
            put(static_cast<float>(x));
    mesh.forEachFace([&](const std::uint32_t* corners, std::size_t count) {
        put(static_cast<std::uint8_t>(count));
        for (std::size_t k = 0; k < count; ++k)
            put(static_cast<std::int32_t>(corners[k]));
    });
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0)
        return std::strerror(errno);
    return "";
}

}  // namespace velmora
