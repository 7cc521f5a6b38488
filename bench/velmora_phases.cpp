// velmora_phases FILE: the wall time of loading FILE (loadModel: read, build, centre, split)
// and then of the curvature pass alone (computeModelCurvatures), on one line of key=value
// pairs that compare_peers.sh reads:
//   load_s=0.812 curvature_s=0.301 meshes=1 vertices=655362 faces=1310720
// Exit status 1 when the file cannot be loaded.
#include <CLI/CLI.hpp>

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
    CLI::App app{"Times loading a model and its curvature pass", "velmora_phases"};
    std::string path;
    app.add_option("FILE", path, "Model file (.obj or .nurbs)")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    const auto loadStart = std::chrono::steady_clock::now();
    const std::unique_ptr<meshModel> model = loadModel(path);
    const double load = secondsSince(loadStart);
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
    std::printf("load_s=%.4f curvature_s=%.4f meshes=%zu vertices=%zu faces=%zu\n", load, curvature,
                model->meshObjects.size(), vertices, faces);
    return 0;
}
