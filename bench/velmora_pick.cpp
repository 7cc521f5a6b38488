// Latency of picking a vertex in the mesh view (view/vertex_picking.h), as a Ctrl+click in
// the viewer and `velmora-cli pick` do it: the ray through a pixel with the view's camera
// and trackball, then the nearest crossed face and its nearest corner.
//
// The model is a generated icosphere (--level L, 20·4^L triangles; 8 gives 1,310,720) of
// radius 5 seen at the default camera in an 800 x 600 view, turned a little so that no pixel
// looks straight down an axis. Each round picks at the centre (a hit), at a pixel on the
// sphere's rim (a hit on a grazing face) and in a corner (a miss, which still tests every
// face). Prints the time to make the pick index (facePickIndex, once per model: the viewer
// makes it with the curvatures), then the minimum, median and maximum wall time of each kind
// over --rounds rounds with the index, and the same without it (every face tested).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "camera/view_navigation.h"
#include "camera/view_rays.h"
#include "mesh/mesh_model.h"
#include "mesh/model_geometry.h"
#include "shapes/generated_mesh.h"
#include "view/mesh_view_state.h"
#include "view/vertex_picking.h"
#include "view/view_commands.h"

using namespace velmora;

int main(int argc, char** argv) {
    CLI::App app{"Vertex pick latency on a generated icosphere", "velmora_pick"};
    int level = 8;
    int rounds = 20;
    app.add_option("--level", level, "Icosphere level: 20*4^L triangles")->check(CLI::Range(1, 9));
    app.add_option("--rounds", rounds, "Picks of each kind")->check(CLI::Range(1, 10000));
    CLI11_PARSE(app, argc, argv);

    const auto model = buildModel(scaledMesh(makeIcosphere(level), 5.0));
    centerModel(*model);
    std::size_t faces = 0;
    for (const auto& mesh : model->meshObjects)
        faces += mesh->faces.size();
    meshViewState view;
    navigationResize(*view.scene->trackball, *view.scene->camera, nullptr, 800, 600);
    showModel(view, model.get());
    view.scene->trackball->orientation =
        base_math::quaternion<float>::from_axis_angle({0.3f, 1.f, 0.2f}, 0.4f);
    view.scene->trackball->orientation.normalize();

    const auto built = std::chrono::steady_clock::now();
    ensurePickIndex(view);
    const std::chrono::duration<double, std::milli> indexTime =
        std::chrono::steady_clock::now() - built;

    struct kind {
        const char* name;
        int x, y;
        std::vector<double> ms;
        bool hit = false;
    };
    // The sphere's silhouette is about 112 pixels from the centre.
    std::vector<kind> kinds = {
        {"centre", 400, 300, {}}, {"rim", 400 + 110, 300, {}}, {"miss", 10, 10, {}}};
    std::vector<kind> unindexed = kinds;
    for (int r = 0; r < rounds; ++r) {
        for (kind& k : kinds) {
            const auto start = std::chrono::steady_clock::now();
            k.hit = pickVertexAt(view, k.x, k.y).hit;
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            k.ms.push_back(took.count());
        }
        for (kind& k : unindexed) {
            const auto start = std::chrono::steady_clock::now();
            const viewRay ray = modelRayThroughPixel(*view.scene->camera,
                                                     view.scene->trackball->orientation, k.x, k.y);
            k.hit = pickVertexAlongRay(*model, ray.origin, ray.direction).hit;
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            k.ms.push_back(took.count());
        }
    }
    view.model = nullptr;
    std::printf("icosphere level %d: %zu faces, %d rounds; pick index made in %.1f ms\n", level,
                faces, rounds, indexTime.count());
    std::printf("%-22s %-5s %10s %10s %10s\n", "pick", "hit", "min ms", "median ms", "max ms");
    for (auto* list : {&kinds, &unindexed})
        for (kind& k : *list) {
            std::sort(k.ms.begin(), k.ms.end());
            const std::string name =
                std::string(k.name) + (list == &kinds ? ", index" : ", every face");
            std::printf("%-22s %-5s %10.2f %10.2f %10.2f\n", name.c_str(), k.hit ? "yes" : "no",
                        k.ms.front(), k.ms[k.ms.size() / 2], k.ms.back());
        }
    return 0;
}
