#include "cli/info_command.h"

#include <algorithm>
#include <limits>

#include "cli/model_opening.h"
#include "cli/number_format.h"
#include "cli/report_printing.h"
#include "mesh/model_geometry.h"

using namespace velmora;

namespace {

std::string triple(double x, double y, double z) {
    return "(" + formatReal(x, 9) + ", " + formatReal(y, 9) + ", " + formatReal(z, 9) + ")";
}

}  // namespace

int runInfo(const std::string& path, std::ostream& out, std::ostream& err) {
    const openedModel opened = openModel(path);
    if (!opened.model) {
        err << "velmora-cli: " << opened.error << "\n";
        return 1;
    }
    const meshModel& model = *opened.model;
    out << "file: " << path << "\n";
    out << "meshes: " << model.meshObjects.size() << "\n";
    const double big = std::numeric_limits<double>::max();
    double lo[3] = {big, big, big}, hi[3] = {-big, -big, -big};
    for (std::size_t m = 0; m < model.meshObjects.size(); ++m) {
        const meshObject& mesh = *model.meshObjects[m];
        std::size_t boundary = 0;
        for (const auto& [id, vertex] : mesh.vertices)
            boundary += vertex->boundary ? 1 : 0;
        out << "mesh " << m << ": " << mesh.vertices.size() << " vertices, " << mesh.faces.size()
            << " faces, " << mesh.halfEdges.size() << " half-edges, " << boundary
            << " boundary vertices, mean edge length " << formatReal(mesh.meanEdgeLength, 9)
            << "\n";
        const auto box = boundingBox(mesh);
        for (std::size_t a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], box(0, a));
            hi[a] = std::max(hi[a], box(1, a));
        }
    }
    if (!model.meshObjects.empty())
        out << "bounding box: min " << triple(lo[0], lo[1], lo[2]) << " max "
            << triple(hi[0], hi[1], hi[2]) << "\n";
    printReport(out, opened.report);
    out.flush();
    if (!opened.error.empty()) {
        err << "velmora-cli: " << opened.error << "\n";
        return 1;
    }
    return 0;
}
