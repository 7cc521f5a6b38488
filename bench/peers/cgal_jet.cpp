// cgal_jet MESH.obj RINGS OUT.txt: CGAL's jet fitting (Monge_via_jet_fitting, a fit of degree
// 2 and a Monge form of degree 2) at every vertex of a triangle mesh, over the vertex and its
// RINGS-ring neighbours reached through the mesh's edges; the fit's normal is turned to agree
// with the area-weighted normal of the faces around the vertex (outwards on a closed mesh
// whose faces are counter-clockwise seen from outside). Writes OUT.txt:
//   # fit_s=0.412 rings=3 vertices=10242
//   k1 k2              (one line per vertex, in file order)
// with Velmora's signs (a sphere of radius r with outward normals has k1 = k2 = 1/r: CGAL's
// Monge coefficients of the outward normal are the opposite), and prints the first line's
// fields on stdout for compare_accuracy.sh. A vertex with fewer points than the fit has terms
// gets "nan nan". fit_s times the neighbourhoods and the fits, not the read.
// Built by compare_accuracy.sh against Debian's libcgal-dev, never by the project's CMake.
#include <CGAL/Monge_via_jet_fitting.h>
#include <CGAL/Simple_cartesian.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Kernel = CGAL::Simple_cartesian<double>;
using Fitting = CGAL::Monge_via_jet_fitting<Kernel>;
using Point = Kernel::Point_3;
using Vector = Kernel::Vector_3;

namespace {

constexpr std::size_t kDegree = 2;
constexpr std::size_t kTerms = 6;  // of a bivariate polynomial of degree 2

struct triangleMesh {
    std::vector<Point> positions;
    std::vector<std::array<std::size_t, 3>> faces;
};

// "v x y z" and triangular "f a b c" (one-based, "a/t/n" forms and negative indices read);
// false on an index out of range or a face that is not a triangle.
bool readObj(const char* path, triangleMesh& mesh) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "v") {
            double x = 0, y = 0, z = 0;
            fields >> x >> y >> z;
            mesh.positions.emplace_back(x, y, z);
        } else if (tag == "f") {
            std::vector<long> corners;
            for (std::string corner; fields >> corner;) {
                long k = std::strtol(corner.c_str(), nullptr, 10);
                if (k < 0)
                    k += static_cast<long>(mesh.positions.size()) + 1;
                if (k < 1 || k > static_cast<long>(mesh.positions.size()))
                    return false;
                corners.push_back(k - 1);
            }
            if (corners.size() != 3)
                return false;
            mesh.faces.push_back({static_cast<std::size_t>(corners[0]),
                                  static_cast<std::size_t>(corners[1]),
                                  static_cast<std::size_t>(corners[2])});
        }
    }
    return true;
}

// Neighbours over the edges (compressed rows: vertex v's are adjacent[degree[v] ..
// degree[v + 1]]) and the area-weighted face normal sums.
struct edgeAdjacency {
    std::vector<std::size_t> degree;
    std::vector<std::size_t> adjacent;
    std::vector<Vector> normal;
};

edgeAdjacency adjacencyOf(const triangleMesh& mesh) {
    const std::size_t n = mesh.positions.size();
    edgeAdjacency a;
    a.degree.assign(n + 1, 0);
    for (const auto& f : mesh.faces)
        for (int k = 0; k < 3; ++k)
            a.degree[f[k] + 1] += 2;
    for (std::size_t v = 0; v < n; ++v)
        a.degree[v + 1] += a.degree[v];
    std::vector<std::size_t> fill(a.degree.begin(), a.degree.end() - 1);
    a.adjacent.resize(a.degree[n]);
    a.normal.assign(n, Vector(0, 0, 0));
    for (const auto& f : mesh.faces) {
        const Vector area = CGAL::cross_product(mesh.positions[f[1]] - mesh.positions[f[0]],
                                                mesh.positions[f[2]] - mesh.positions[f[0]]);
        for (int k = 0; k < 3; ++k) {
            a.adjacent[fill[f[k]]++] = f[(k + 1) % 3];
            a.adjacent[fill[f[k]]++] = f[(k + 2) % 3];
            a.normal[f[k]] = a.normal[f[k]] + area;
        }
    }
    return a;
}

// Vertex v and its neighbours up to `rings` edges away, into `gathered`; seenAt marks the
// centre whose neighbourhood holds a vertex.
void gatherRings(const edgeAdjacency& a, std::size_t v, int rings, std::vector<std::size_t>& seenAt,
                 std::vector<std::size_t>& gathered) {
    gathered.assign(1, v);
    seenAt[v] = v;
    std::size_t ringStart = 0;
    for (int ring = 0; ring < rings; ++ring) {
        const std::size_t ringEnd = gathered.size();
        for (std::size_t i = ringStart; i < ringEnd; ++i) {
            const std::size_t w = gathered[i];
            for (std::size_t k = a.degree[w]; k < a.degree[w + 1]; ++k) {
                const std::size_t u = a.adjacent[k];
                if (seenAt[u] != v) {
                    seenAt[u] = v;
                    gathered.push_back(u);
                }
            }
        }
        ringStart = ringEnd;
    }
}

std::vector<std::array<double, 2>> fitEveryVertex(const triangleMesh& mesh, int rings) {
    const std::size_t n = mesh.positions.size();
    const edgeAdjacency a = adjacencyOf(mesh);
    std::vector<std::array<double, 2>> result(n);
    std::vector<std::size_t> seenAt(n, n);
    std::vector<std::size_t> gathered;
    std::vector<Point> points;
    Fitting fitting;
    for (std::size_t v = 0; v < n; ++v) {
        gatherRings(a, v, rings, seenAt, gathered);
        if (gathered.size() < kTerms) {
            result[v] = {NAN, NAN};
            continue;
        }
        points.clear();
        for (std::size_t w : gathered)
            points.push_back(mesh.positions[w]);
        Fitting::Monge_form monge = fitting(points.begin(), points.end(), kDegree, kDegree);
        monge.comply_wrt_given_normal(a.normal[v]);
        result[v] = {-monge.principal_curvatures(0), -monge.principal_curvatures(1)};
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: cgal_jet MESH.obj RINGS OUT.txt\n");
        return 2;
    }
    const int rings = std::atoi(argv[2]);
    triangleMesh mesh;
    if (rings < 1 || !readObj(argv[1], mesh)) {
        std::fprintf(stderr, "cgal_jet: cannot read %s as a triangle mesh\n", argv[1]);
        return 1;
    }
    const std::size_t n = mesh.positions.size();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::array<double, 2>> result = fitEveryVertex(mesh, rings);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::FILE* out = std::fopen(argv[3], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "cgal_jet: cannot write %s\n", argv[3]);
        return 1;
    }
    std::fprintf(out, "# fit_s=%.4f rings=%d vertices=%zu\n", seconds, rings, n);
    for (const auto& k : result)
        std::fprintf(out, "%.17g %.17g\n", k[0], k[1]);
    const bool written = std::fclose(out) == 0;
    std::printf("fit_s=%.4f rings=%d vertices=%zu\n", seconds, rings, n);
    return written ? 0 : 1;
}
