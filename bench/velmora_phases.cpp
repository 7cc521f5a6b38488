// velmora_phases FILE: the wall time of loading FILE (loadModel: read, build, centre, split)
// and then of the curvature pass alone (computeModelCurvatures), on one line of key=value
// pairs that compare_peers.sh reads:
//   load_s=0.812 curvature_s=0.301 meshes=1 vertices=655362 faces=1310720
// Exit status 1 when the file cannot be loaded.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "io/model_loader.h"
#include "mesh/curvature.h"

using namespace velmora;

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora_phases FILE\n");
        return 2;
    }
    const auto loadStart = std::chrono::steady_clock::now();
    const std::unique_ptr<meshModel> model = loadModel(argv[1]);
    const double load = secondsSince(loadStart);
    if (model == nullptr || model->sourcePath.empty()) {
        std::fprintf(stderr, "velmora_phases: cannot load %s\n", argv[1]);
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
    std::printf("load_s=%.4f curvature_s=%.4f meshes=%zu vertices=%zu faces=%zu\n", load, curvature,
                model->meshObjects.size(), vertices, faces);
    return 0;
}
