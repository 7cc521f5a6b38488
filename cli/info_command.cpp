/*
 * Prints the contents of one model: counts per mesh, a bounding box over all meshes, the loader's
 * report and the number of shared positions. A single pass over the meshes prints the first ones,
 * sums up the others and grows the box. A load can yield both a model and an error; everything is
 * then still printed, and the error follows with exit status 1.
 */
#include "cli/info_command.h"

#include <algorithm>
#include <limits>

#include "export/number_format.h"
#include "export/output_stream.h"
#include "io/report_text.h"
#include "io/vertex_weld.h"
#include "mesh/model_geometry.h"
#include "model_io/model_opening.h"
#include "model_io/terminal_text.h"

namespace velmora {

namespace {

constexpr std::size_t kMeshLines = 100;

std::string triple(double x, double y, double z) {
    return "(" + formatReal(x, 9) + ", " + formatReal(y, 9) + ", " + formatReal(z, 9) + ")";
}

}  // namespace

int runInfo(const std::string& path, std::ostream& out, std::ostream& err, bool weld) {
    // Normals, areas and one-rings are not printed: the load leaves them out.
    const openedModel opened = [&] {
        const countsOnlyScope countsOnly;
        return openModel(path, false, weld);
    }();
    // Tests the model rather than the error, because a model that came with an error is still
    // worth describing.
    if (!opened.model) {
        err << "velmora-cli: " << printable(opened.error) << "\n";
        return 1;
    }
    const meshModel& model = *opened.model;
    out << "file: " << printable(path) << "\n";
    out << "meshes: " << model.meshObjects.size() << "\n";
    const double big = std::numeric_limits<double>::max();
    // Starts inverted, with lo at the largest double and hi at its negative, so the first box
    // replaces both.
    double lo[3] = {big, big, big}, hi[3] = {-big, -big, -big};
    bool anyVertex = false;
    // Past the first meshes one summary line: a file of a million "o" lines must not print
    // a million lines.
    std::size_t restMeshes = 0, restVertices = 0, restFaces = 0, restHalfEdges = 0,
                restBoundary = 0;
    for (std::size_t m = 0; m < model.meshObjects.size(); ++m) {
        const meshObject& mesh = *model.meshObjects[m];
        std::size_t boundary = 0;
        for (const auto& [id, vertex] : mesh.vertices)
            boundary += vertex->boundary ? 1 : 0;
        // With 250 meshes, 0 to 99 get their own line and the remaining 150 go into the line
        // "meshes 100 to 249".
        if (m < kMeshLines) {
            out << "mesh " << m << ": " << mesh.vertices.size() << " vertices, "
                << mesh.faces.size() << " faces, " << mesh.halfEdges.size() << " half-edges, "
                << boundary << " boundary vertices, mean edge length "
                << (mesh.faces.empty() ? "none" : formatReal(mesh.meanEdgeLength, 9)) << "\n";
        } else {
            ++restMeshes;
            restVertices += mesh.vertices.size();
            restFaces += mesh.faces.size();
            restHalfEdges += mesh.halfEdges.size();
            restBoundary += boundary;
        }
        // Comes after the counting, so an empty mesh is still listed but adds nothing to the box.
        if (mesh.vertices.empty())
            continue;
        anyVertex = true;
        const auto box = boundingBox(mesh);
        for (std::size_t a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], box(0, a));
            hi[a] = std::max(hi[a], box(1, a));
        }
    }
    if (restMeshes > 0)
        out << "meshes " << kMeshLines << " to " << model.meshObjects.size() - 1 << ": "
            << restVertices << " vertices, " << restFaces << " faces, " << restHalfEdges
            << " half-edges, " << restBoundary << " boundary vertices in all\n";
    // If no mesh has a vertex the limits are still inverted and must not be printed; "none"
    // appears instead, and a model without meshes gets no box line at all.
    if (anyVertex)
        out << "bounding box: min " << triple(lo[0], lo[1], lo[2]) << " max "
            << triple(hi[0], hi[1], hi[2]) << "\n";
    else if (!model.meshObjects.empty())
        out << "bounding box: none\n";
    printReport(out, opened.report);
    std::size_t shared = 0;
    // Each mesh is counted by itself, so equal positions in two different meshes do not add to the
    // number.
    for (const auto& mesh : model.meshObjects)
        shared += countSharedPositions(*mesh);
    out << "vertices sharing their position with another: " << shared << "\n";
    // Failed output returns here, before the load error below would be reported.
    if (!finishOutput(out, err))
        return 1;
    if (!opened.error.empty()) {
        err << "velmora-cli: " << printable(opened.error) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace velmora
