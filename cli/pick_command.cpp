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
    meshModel& model = *opened.model;
    // The view as render sets it up, without a scene to draw: size, Load model, fit, rotation,
    // zoom.
    meshViewState view;
    navigationResize(*view.scene->trackball, *view.scene->camera, nullptr, options.view.width,
                     options.view.height);
    showModel(view, &model);
    if (options.view.flip) {
        for (const auto& mesh : model.meshObjects)
            flipFaces(*mesh);
        model.curvaturesComputed = false;
    }
    computeModelCurvatures(model);
    reportFits(path, applyCurvatureScale(model, options.view.scale, true), err);
    if (options.view.fit)
        fitView(*view.scene->camera, nullptr, modelRadius(model));
    applyRotationAndZoom(view, options.view);
    pickVertexAt(view, options.x, options.y);
    const meshVertex* v = pickedVertexRecord(view);
    view.model = nullptr;
    if (v == nullptr) {
        err << "velmora-cli: no vertex under " << options.x << "," << options.y << "\n";
        return 1;
    }
    const shapeQuantities q = computeShapeQuantities(v->k1, v->k2);
    out << kCurvatureCsvHeader << ",kmax,kmin,shape_index,curvedness\n"
        << curvatureCsvRow(view.picked.mesh, *v) << ',' << formatReal(q.kmax) << ','
        << formatReal(q.kmin) << ',' << formatReal(q.shapeIndex) << ',' << formatReal(q.curvedness)
        << "\n";
    return 0;
}
