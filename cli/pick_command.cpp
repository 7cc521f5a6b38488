#include "cli/pick_command.h"

#include "cli/curvature_command.h"
#include "cli/fit_report.h"
#include "cli/model_opening.h"
#include "cli/number_format.h"
#include "cli/terminal_text.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "mesh/shape_quantities.h"
#include "view/vertex_picking.h"
#include "view/view_commands.h"
#include "view/view_fit.h"
#include "view/view_navigation.h"

using namespace velmora;

const meshVertex* pickVertexOf(meshModel& model, const renderOptions& options, int x, int y,
                               std::size_t& mesh, std::vector<fittedMeshReport>* fits) {
    // The view as render sets it up, without a scene to draw: size, Load model, fit, rotation,
    // zoom.
    meshViewState view;
    navigationResize(*view.scene->trackball, *view.scene->camera, nullptr, options.width,
                     options.height);
    showModel(view, &model);
    if (options.flip) {
        for (const auto& m : model.meshObjects)
            flipFaces(*m);
        model.curvaturesComputed = false;
    }
    computeModelCurvatures(model);
    std::vector<fittedMeshReport> used = applyCurvatureScale(model, options.scale, true);
    if (fits != nullptr)
        *fits = std::move(used);
    if (options.fit)
        fitView(*view.scene->camera, nullptr, modelRadius(model));
    applyRotationAndZoom(view, options);
    pickVertexAt(view, x, y);
    const meshVertex* v = pickedVertexRecord(view);
    mesh = view.picked.mesh;
    view.model = nullptr;
    return v;
}

int runPick(const pickOptions& options, std::ostream& out, std::ostream& err) {
    const std::string& path = options.view.paths.front();
    if (options.x < 0 || options.y < 0 || options.x >= options.view.width ||
        options.y >= options.view.height) {
        err << "velmora-cli: --at " << options.x << "," << options.y << " is outside the "
            << options.view.width << "x" << options.view.height << " picture\n";
        return 1;
    }
    openedModel opened = openModel(path, true, options.view.weld);
    if (!opened.error.empty()) {
        err << "velmora-cli: " << printable(opened.error) << "\n";
        return 1;
    }
    std::size_t mesh = 0;
    std::vector<fittedMeshReport> fits;
    const meshVertex* v =
        pickVertexOf(*opened.model, options.view, options.x, options.y, mesh, &fits);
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
