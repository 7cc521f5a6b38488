// Small OBJ models written by the tests: a UV sphere (positive Gaussian curvature 1/r^2
// everywhere) and a saddle z = a (x^2 - y^2) (k1 = 2a, k2 = -2a at its centre).
#pragma once

#include <cmath>
#include <sstream>
#include <string>

// Builds OBJ text in memory, vertices first and then faces that refer to them by 1-based position,
// so the index lambdas must match the order of the vertex loops. Faces wind counter-clockwise seen
// from outside the sphere, or from +z for the saddle.
inline std::string sphereObj(double radius, int rings, int segments) {
    std::ostringstream obj;
    // 17 significant digits let each double survive the round trip through text.
    obj.precision(17);
    const double pi = 3.14159265358979323846;
    obj << "v 0 0 " << radius << "\n";
    for (int i = 1; i < rings; ++i) {
        const double theta = pi * i / rings;
        for (int j = 0; j < segments; ++j) {
            const double phi = 2 * pi * j / segments;
            obj << "v " << radius * std::sin(theta) * std::cos(phi) << " "
                << radius * std::sin(theta) * std::sin(phi) << " " << radius * std::cos(theta)
                << "\n";
        }
    }
    obj << "v 0 0 " << -radius << "\n";
    // The modulo closes the seam: with 8 segments, ring(1, 8) is 2 again, not 10.
    auto ring = [&](int i, int j) { return 2 + (i - 1) * segments + (j % segments); };
    const int south = 2 + (rings - 1) * segments;
    for (int j = 0; j < segments; ++j) {
        obj << "f 1 " << ring(1, j) << " " << ring(1, j + 1) << "\n";
        // With two rings this loop is empty and both pole fans share the single ring.
        for (int i = 1; i + 1 < rings; ++i)
            obj << "f " << ring(i, j) << " " << ring(i + 1, j) << " " << ring(i + 1, j + 1) << " "
                << ring(i, j + 1) << "\n";
        obj << "f " << ring(rings - 1, j) << " " << south << " " << ring(rings - 1, j + 1) << "\n";
    }
    return obj.str();
}

inline std::string saddleObj(double halfWidth, int cells, double a) {
    std::ostringstream obj;
    obj.precision(17);
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            // Only an even cell count puts a vertex at the saddle point: with 4 cells, i = 2 gives
            // x = 0.
            const double x = -halfWidth + 2 * halfWidth * i / cells;
            const double y = -halfWidth + 2 * halfWidth * j / cells;
            obj << "v " << x << " " << y << " " << a * (x * x - y * y) << "\n";
        }
    auto id = [&](int i, int j) { return 1 + i * (cells + 1) + j; };
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            obj << "f " << id(i, j) << " " << id(i + 1, j) << " " << id(i + 1, j + 1) << " "
                << id(i, j + 1) << "\n";
    return obj.str();
}
