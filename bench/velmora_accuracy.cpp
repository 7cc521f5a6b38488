// velmora_accuracy: how close the curvature estimates come to the exact values on analytic
// surfaces (bench/accuracy_surfaces.h) with noise along the normal, and what they cost.
//
//   velmora_accuracy [--dir DIR] [--meshes-only] [--surfaces "sphere saddle"] [--threads N]
//   velmora_accuracy --speed [--level 8] [--threads N]
//
// For every surface and noise level (sigma = 0, 0.1 e and 0.3 e, e the mean edge length, one
// fixed seed each) it prints the mean relative errors (bench/accuracy_score.h) of K, |H|, k1
// and k2, in percent, for the one-ring estimates (computeModelCurvatures: the angle-deficit
// K, the cotangent H and the fitted shape operator's k1, k2), for the fitted family at 2, 3,
// 5 and 8 mean edge lengths and at the automatic scale (its radius printed in edge lengths,
// and its degree), and the time of each pass. On the saddle, vertices within max(8 e, the automatic
// radius) of the rim are left out for every estimator, so that no neighbourhood the rim cuts is
// scored.
//
// --dir writes each noisy mesh there as NAME.obj (every double exactly) and scores a peer's
// per-vertex results found beside it: NAME.cgal2.txt, NAME.cgal3.txt, NAME.cgal4.txt, as
// bench/peers/cgal_jet.cpp writes them. --meshes-only writes the meshes and stops, so that the
// peer can run on them first (bench/compare_accuracy.sh does both).
//
// --speed: an icosphere of 20 4^L faces in memory; the time of the one-ring pass and of the
// fitted pass at 3 e, and the peak memory each pass adds: the peak of the bytes held through
// operator new during the pass less those held before it (bench/heap_counter.h), per vertex,
// and beside it the resident peak (VmHWM after the pass, reset through /proc/self/clear_refs,
// less VmRSS before it), which misses what the allocator reuses.
//
// Timings are single-threaded unless --threads says otherwise, so that they compare with the
// single-threaded peer and suffer less from a shared machine.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/accuracy_score.h"
#include "bench/accuracy_surfaces.h"
#include "bench/bench_model.h"
#include "bench/heap_counter.h"
#include "mesh/curvature.h"
#include "mesh/curvature_scale.h"
#include "mesh/face_geometry.h"
#include "mesh/fitted_curvature.h"
#include "mesh/parallel_for.h"
#include "mesh/vertex_geometry.h"

using namespace velmora;

namespace {

const std::vector<double> kFitEdges = {2, 3, 5, 8};
const std::vector<int> kPeerRings = {2, 3, 4};
struct noiseLevel {
    const char* label;
    double edges;
};
const std::vector<noiseLevel> kNoise = {{"0", 0.0}, {"0.1e", 0.1}, {"0.3e", 0.3}};

// What a reader's centerModel does but the move: the analytic surfaces stay where their
// exact values are.
void prepareMesh(meshObject& mesh) {
    computeFaceGeometry(mesh);
    prepareVertices(mesh);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of the whole process (every thread): on a shared machine it says what a pass
// costs when the wall clock also counts the other programs' turns.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct scoredColumn {
    std::string name;
    relativeErrors errors;
    double seconds = NAN;  // NaN: no result (a peer that did not run)
};

struct tableRow {
    std::string label;
    double edge = 0.0;  // mean edge length of the mesh before the noise
    double autoEdges = 0.0;
    int autoDegree = 0;
    std::size_t scored = 0;
    std::vector<scoredColumn> columns;
};

curvatureEstimate fromFitted(const fittedCurvatures& fitted) {
    curvatureEstimate e;
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        const curvatureSample s = fitted.sample(i);
        e.K.push_back(s.K);
        e.H.push_back(s.H);
        e.k1.push_back(s.k1);
        e.k2.push_back(s.k2);
    }
    return e;
}

curvatureEstimate fromPrincipal(const std::vector<double>& k1, const std::vector<double>& k2) {
    curvatureEstimate e{{}, {}, k1, k2};
    for (std::size_t i = 0; i < k1.size(); ++i) {
        e.K.push_back(k1[i] * k2[i]);
        e.H.push_back(-(k1[i] + k2[i]) / 2.0);
    }
    return e;
}

// A peer's results: "# fit_s=SECONDS ..." and then "k1 k2" per vertex in file order, with the
// one-ring signs. False when the file is missing or does not match the mesh.
bool readPeer(const std::string& path, std::size_t vertices, curvatureEstimate& estimate,
              double& seconds) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::string header;
    std::getline(in, header);
    const auto at = header.find("fit_s=");
    if (at == std::string::npos)
        return false;
    seconds = std::stod(header.substr(at + 6));
    std::vector<double> k1;
    std::vector<double> k2;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string a;
        std::string b;
        fields >> a >> b;
        k1.push_back(std::strtod(a.c_str(), nullptr));
        k2.push_back(std::strtod(b.c_str(), nullptr));
    }
    if (k1.size() != vertices) {
        std::fprintf(stderr, "velmora_accuracy: %s has %zu vertices, the mesh %zu\n", path.c_str(),
                     k1.size(), vertices);
        return false;
    }
    estimate = fromPrincipal(k1, k2);
    return true;
}

bool writeMesh(const generatedMesh& mesh, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << objText(mesh);
    return static_cast<bool>(out);
}

tableRow measureRow(const std::string& surfaceName, std::size_t noiseIndex, const std::string& dir,
                    bool meshesOnly) {
    analyticSurface surface = makeAccuracySurface(surfaceName);
    const double edge = meanEdgeLength(surface.mesh);
    const noiseLevel& noise = kNoise[noiseIndex];
    addNormalNoise(surface, noise.edges * edge, 1000 + 17 * noiseIndex);
    const std::string name = surfaceName + "_sigma" + noise.label;
    tableRow row;
    row.label = surfaceName + " " + noise.label;
    row.edge = edge;
    if (!dir.empty() && !writeMesh(surface.mesh, dir + "/" + name + ".obj"))
        std::fprintf(stderr, "velmora_accuracy: cannot write %s/%s.obj\n", dir.c_str(),
                     name.c_str());
    if (meshesOnly)
        return row;

    auto model = buildModel(surface.mesh);
    meshObject& mesh = *model->meshObjects.front();
    prepareMesh(mesh);
    const std::size_t count = surface.mesh.positions.size();

    std::vector<std::pair<std::string, curvatureEstimate>> estimates;
    std::vector<double> seconds;

    auto start = std::chrono::steady_clock::now();
    computeModelCurvatures(*model);
    seconds.push_back(secondsSince(start));
    curvatureEstimate oneRing;
    for (const meshVertex* v : verticesInIdOrder(mesh)) {
        oneRing.K.push_back(v->gaussCurvature);
        oneRing.H.push_back(v->meanCurvature);
        oneRing.k1.push_back(v->k1);
        oneRing.k2.push_back(v->k2);
    }
    estimates.emplace_back("one-ring", std::move(oneRing));

    for (double edges : kFitEdges) {
        const double radius = radiusFor({curvatureScale::kind::edgeLengths, edges}, mesh);
        start = std::chrono::steady_clock::now();
        const fittedCurvatures fitted = computeFittedCurvatures(mesh, radius);
        seconds.push_back(secondsSince(start));
        char label[32];
        std::snprintf(label, sizeof label, "fit %ge", edges);
        estimates.emplace_back(label, fromFitted(fitted));
    }

    start = std::chrono::steady_clock::now();
    const autoRadiusChoice choice = chooseAutoRadius(mesh);
    const fittedCurvatures automatic = computeFittedCurvatures(mesh, choice.radius, choice.degree);
    seconds.push_back(secondsSince(start));
    row.autoEdges = choice.radius / lengthUnitsOf(mesh).meanEdge;
    row.autoDegree = choice.degree;
    estimates.emplace_back("auto", fromFitted(automatic));

    for (int rings : kPeerRings) {
        curvatureEstimate peer;
        double peerSeconds = NAN;
        const std::string path = dir + "/" + name + ".cgal" + std::to_string(rings) + ".txt";
        if (dir.empty() || !readPeer(path, count, peer, peerSeconds))
            peer = fromPrincipal(std::vector<double>(count, NAN), std::vector<double>(count, NAN));
        seconds.push_back(peerSeconds);
        estimates.emplace_back("CGAL " + std::to_string(rings) + "r", std::move(peer));
    }

    // Leave out what the widest neighbourhood scored here would reach past a rim.
    const double reach = std::max(kFitEdges.back() * lengthUnitsOf(mesh).meanEdge, choice.radius);
    std::vector<bool> counted(count);
    for (std::size_t v = 0; v < count; ++v)
        counted[v] = surface.boundaryDistance[v] > reach;

    for (std::size_t i = 0; i < estimates.size(); ++i) {
        scoredColumn column{estimates[i].first,
                            scoreEstimate(surface.truth, estimates[i].second, counted), seconds[i]};
        row.scored = column.errors.scored + column.errors.missing;
        row.columns.push_back(column);
    }
    return row;
}

std::string percent(double fraction) {
    if (!std::isfinite(fraction))
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", 100.0 * fraction);
    return text;
}

void printTables(const std::vector<tableRow>& rows) {
    if (rows.empty())
        return;
    const auto& columns = rows.front().columns;
    std::printf(
        "mean relative error, %% (K | |H| | k1 | k2); auto = the radius chosen, in e, "
        "and the degree of its fit\n");
    std::printf("%-21s %7s", "mesh, sigma", "auto");
    for (const auto& c : columns)
        std::printf(" | %-27s", c.name.c_str());
    std::printf("\n%-21s %7s", "", "");
    for (std::size_t i = 0; i < columns.size(); ++i)
        std::printf(" | %6s %6s %6s %6s", "K", "|H|", "k1", "k2");
    std::printf("\n");
    for (const tableRow& row : rows) {
        std::printf("%-21s %5.1f %d", row.label.c_str(), row.autoEdges, row.autoDegree);
        for (const auto& c : row.columns) {
            const relativeErrors& e = c.errors;
            std::printf(" | %6s %6s %6s %6s", percent(e.K).c_str(), percent(e.H).c_str(),
                        percent(e.k1).c_str(), percent(e.k2).c_str());
        }
        std::printf("\n");
    }
    std::printf(
        "\nmean edge length e, vertices scored; any estimate with no value at some of them:\n");
    for (const tableRow& row : rows) {
        std::printf("  %-21s e = %.4f, %zu scored", row.label.c_str(), row.edge, row.scored);
        for (const auto& c : row.columns)
            if (c.errors.missing > 0 && std::isfinite(c.seconds))
                std::printf(", %s: %zu missing", c.name.c_str(), c.errors.missing);
        std::printf("\n");
    }
    std::printf("\ntime of each pass, ms (auto: the choice and its pass)\n%-21s", "mesh, sigma");
    for (const auto& c : columns)
        std::printf(" %9s", c.name.c_str());
    std::printf("\n");
    for (const tableRow& row : rows) {
        std::printf("%-21s", row.label.c_str());
        for (const auto& c : row.columns) {
            if (std::isfinite(c.seconds))
                std::printf(" %9.1f", 1000.0 * c.seconds);
            else
                std::printf(" %9s", "-");
        }
        std::printf("\n");
    }
}

// A "VmRSS:" or "VmHWM:" figure of /proc/self/status, in kB.
long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::string(key).size()));
    return -1;
}

// The peak resident set so far forgotten, so that VmHWM measures what comes next.
bool resetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

template <typename Pass>
void measurePass(const char* name, std::size_t vertices, Pass&& pass) {
    const bool reset = resetPeak();
    const long before = statusKb("VmRSS:");
    resetHeapPeak();
    const std::size_t heapBefore = heapBytesInUse();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    pass();
    const double seconds = secondsSince(start);
    const double cpuSeconds = processCpuSeconds() - cpuStart;
    const double heapAdded = double(heapPeakBytes() - heapBefore);
    const long peak = statusKb("VmHWM:");
    std::printf("%-26s %7.2f s (CPU %6.2f s)   heap peak added %7.1f MB = %5.1f bytes/vertex", name,
                seconds, cpuSeconds, heapAdded / (1 << 20), heapAdded / vertices);
    if (reset && before >= 0 && peak >= 0)
        std::printf("   (resident peak added %.1f MB)\n", (peak - before) / 1024.0);
    else
        std::printf("\n");
}

int runSpeed(int level) {
    const generatedMesh source = makeIcosphere(level);
    if (source.corners.empty()) {
        std::fprintf(stderr, "velmora_accuracy: no icosphere of level %d\n", level);
        return 2;
    }
    auto model = buildModel(source);
    meshObject& mesh = *model->meshObjects.front();
    prepareMesh(mesh);
    const std::size_t vertices = source.positions.size();
    std::printf("icosphere level %d: %zu vertices, %zu faces, %zu thread(s)\n", level, vertices,
                source.faceCount(), parallelThreads());
    measurePass("one-ring pass", vertices, [&] { computeModelCurvatures(*model); });
    const double radius = radiusFor({curvatureScale::kind::edgeLengths, 3.0}, mesh);
    fittedCurvatures fitted;
    measurePass("fitted pass at 3e", vertices,
                [&] { fitted = computeFittedCurvatures(mesh, radius); });
    std::printf("  (the fitted results kept: %zu bytes per vertex; %zu vertices with no fit)\n",
                2 * sizeof(double) + 2 * sizeof(std::array<float, 3>),
                fitted.tooFewNeighbours + fitted.degenerate);
    autoRadiusChoice choice;
    measurePass("automatic radius choice", vertices, [&] { choice = chooseAutoRadius(mesh); });
    std::printf("  (chose %s, degree %d)\n",
                describeRadius(choice.radius, lengthUnitsOf(mesh)).c_str(), choice.degree);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Curvature accuracy on analytic surfaces with noise, and its cost",
                 "velmora_accuracy"};
    std::string dir;
    bool meshesOnly = false;
    std::string surfaces;
    bool speed = false;
    int level = 8;
    std::size_t threads = 1;
    app.add_option("--dir", dir, "Write the noisy meshes here and score peer results found here");
    app.add_flag("--meshes-only", meshesOnly, "Only write the meshes (needs --dir)");
    app.add_option("--surfaces", surfaces, "Surfaces to run, separated by spaces (default: all)");
    app.add_flag("--speed", speed, "Time the passes on a large icosphere instead");
    app.add_option("--level", level, "Icosphere level of --speed (20 4^L faces)");
    app.add_option("--threads", threads, "Threads of the passes (0: one per core)");
    try {
        app.parse(argc, argv);
        if (meshesOnly && dir.empty())
            throw CLI::ValidationError("--meshes-only", "needs --dir");
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    setParallelThreads(threads);
    if (speed)
        return runSpeed(level);

    std::vector<std::string> names;
    std::istringstream list(surfaces);
    for (std::string name; list >> name;)
        names.push_back(name);
    if (names.empty())
        names = accuracySurfaceNames();
    std::vector<tableRow> rows;
    for (const std::string& name : names) {
        if (makeAccuracySurface(name).mesh.positions.empty()) {
            std::fprintf(stderr, "velmora_accuracy: unknown surface %s\n", name.c_str());
            return 2;
        }
        for (std::size_t n = 0; n < kNoise.size(); ++n) {
            rows.push_back(measureRow(name, n, dir, meshesOnly));
            std::fprintf(stderr, "  %s done\n", rows.back().label.c_str());
        }
    }
    if (!meshesOnly)
        printTables(rows);
    return 0;
}
