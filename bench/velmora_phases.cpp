// velmora_phases FILE: the wall time of loading FILE (loadModel: read, build, centre, split)
// and then of the curvature pass alone (computeModelCurvatures), on one line of key=value
// pairs that compare_peers.sh reads:
//   load_s=0.812 curvature_s=0.301 meshes=1 vertices=655362 faces=1310720
// velmora_phases --fread-build FILE, for a binary PLY in make_mesh's layout (float x y z,
// uchar/int triangle lists), times instead the floor any reader of that file has: fread of
// its bytes, the values copied out, and the same mesh built through the calls the readers
// make and centred (fread_s=... fread_build_s=...). A process of its own, so that neither
// measurement finds memory the other has already touched.
// Each time comes with the process's CPU time over the same span (all threads, *_cpu_s),
// which a shared, busy machine disturbs less than the wall time.
// Exit status 1 when the file cannot be loaded.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "io/model_loader.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"

using namespace velmora;

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double cpuSecondsSince(std::clock_t start) {
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

struct baseline {
    double fread = 0;
    double freadBuild = 0;
    double freadBuildCpu = 0;
};

// False when the file is not a binary PLY in make_mesh's layout.
bool freadAndBuild(const char* path, baseline& times) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    std::vector<char> bytes(static_cast<std::size_t>(size > 0 ? size : 0));
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (got != bytes.size())
        return false;
    times.fread = secondsSince(start);

    const std::string text(bytes.data(), std::min<std::size_t>(bytes.size(), 1024));
    const std::size_t end = text.find("end_header\n");
    unsigned long vertices = 0, faces = 0;
    const std::size_t v = text.find("element vertex ");
    const std::size_t f = text.find("element face ");
    if (text.rfind("ply\nformat binary_little_endian 1.0\n", 0) != 0 || end == std::string::npos ||
        v == std::string::npos || f == std::string::npos ||
        text.find("property list uchar int vertex_indices") == std::string::npos ||
        std::sscanf(text.c_str() + v, "element vertex %lu", &vertices) != 1 ||
        std::sscanf(text.c_str() + f, "element face %lu", &faces) != 1 ||
        bytes.size() != end + 11 + vertices * 12 + faces * 13)
        return false;
    const char* p = bytes.data() + end + 11;
    meshModel model;
    model.meshObjects.push_back(std::make_unique<meshObject>());
    meshObject& mesh = *model.meshObjects.back();
    for (unsigned long k = 0; k < vertices; ++k, p += 12) {
        float xyz[3];
        std::memcpy(xyz, p, sizeof xyz);
        base_math::basevector<double, 3> position;
        for (std::size_t a = 0; a < 3; ++a)
            position[a + 1] = xyz[a];
        mesh.addVertex(k + 1, position);
    }
    std::vector<meshObject::faceCorners> run;
    for (unsigned long k = 0; k < faces; ++k, p += 13) {
        std::int32_t ids[3];
        std::memcpy(ids, p + 1, sizeof ids);
        run.push_back(
            {{static_cast<std::uint64_t>(ids[0]) + 1, static_cast<std::uint64_t>(ids[1]) + 1,
              static_cast<std::uint64_t>(ids[2]) + 1, 0},
             3});
        if (run.size() == 256) {
            mesh.addFaces(run);
            run.clear();
        }
    }
    mesh.addFaces(run);
    centerModel(model);
    times.freadBuild = secondsSince(start);
    times.freadBuildCpu = cpuSecondsSince(cpuStart);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Times loading a model and its curvature pass", "velmora_phases"};
    std::string path;
    bool freadBuild = false;
    app.add_option("FILE", path, "Model file (.obj, .nurbs, .ply, .stl or .off)")->required();
    app.add_flag("--fread-build", freadBuild,
                 "Time fread and the mesh build of a make_mesh binary PLY instead");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (freadBuild) {
        baseline floor;
        if (!freadAndBuild(path.c_str(), floor)) {
            std::fprintf(stderr, "velmora_phases: %s is not a make_mesh binary PLY\n",
                         path.c_str());
            return 1;
        }
        std::printf("fread_s=%.4f fread_build_s=%.4f fread_build_cpu_s=%.4f\n", floor.fread,
                    floor.freadBuild, floor.freadBuildCpu);
        return 0;
    }

    const auto loadStart = std::chrono::steady_clock::now();
    const std::clock_t loadCpuStart = std::clock();
    const std::unique_ptr<meshModel> model = loadModel(path);
    const double load = secondsSince(loadStart);
    const double loadCpu = cpuSecondsSince(loadCpuStart);
    if (model == nullptr || model->sourcePath.empty()) {
        std::fprintf(stderr, "velmora_phases: cannot load %s\n", path.c_str());
        return 1;
    }
    const auto curvatureStart = std::chrono::steady_clock::now();
    computeModelCurvatures(*model);
    const double curvature = secondsSince(curvatureStart);

    std::size_t vertices = 0;
    std::size_t faces = 0;
    for (const auto& mesh : model->meshObjects) {
        vertices += mesh->vertices.size();
        faces += mesh->faces.size();
    }
    std::printf("load_s=%.4f load_cpu_s=%.4f curvature_s=%.4f meshes=%zu vertices=%zu faces=%zu\n",
                load, loadCpu, curvature, model->meshObjects.size(), vertices, faces);
    return 0;
}
