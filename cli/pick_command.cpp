/*
 * Finds the vertex under one pixel and prints its curvature as a header and one CSV row. The pixel
 * is checked before the model is loaded, so a bad one costs no reading. Messages go to `err` and
 * leave `out` with nothing but CSV.
 */
#include "cli/pick_command.h"

#include "export/curvature_csv.h"
#include "export/number_format.h"
#include "mesh/shape_quantities.h"
#include "model_io/fit_report.h"
#include "model_io/model_opening.h"
#include "model_io/terminal_text.h"

namespace velmora {

int runPick(const pickOptions& options, std::ostream& out, std::ostream& err) {
    const std::string& path = options.path;
    // Valid pixels run from 0 to width - 1 and height - 1: in an 800x600 picture 799,599 is the
    // last one.
    if (options.x < 0 || options.y < 0 || options.x >= options.view.width ||
        options.y >= options.view.height) {
        err << "velmora-cli: --at " << options.x << "," << options.y << " is outside the "
            << options.view.width << "x" << options.view.height << " picture\n";
        return 1;
    }
    openedModel opened = openModel(path, true, options.weld);
    if (!opened.error.empty()) {
        err << "velmora-cli: " << printable(opened.error) << "\n";
        return 1;
    }
    std::size_t mesh = 0;
    std::vector<fittedMeshReport> fits;
    const meshVertex* v =
        pickVertexOf(*opened.model, options.view, options.x, options.y, mesh, &fits);
    // Reported before the null test, so the fits are shown even when no vertex is found.
    reportFits(path, fits, err);
    if (v == nullptr) {
        err << "velmora-cli: no vertex under " << options.x << "," << options.y << "\n";
        return 1;
    }
    const shapeQuantities q = computeShapeQuantities(v->k1, v->k2);
    out << kCurvatureCsvHeader << ",kmax,kmin,shape_index,curvedness\n"
        << curvatureCsvRow(mesh, *v) << ',' << formatReal(q.kmax) << ',' << formatReal(q.kmin)
        << ',' << formatReal(q.shapeIndex) << ',' << formatReal(q.curvedness) << "\n";
    return 0;
}

}  // namespace velmora
