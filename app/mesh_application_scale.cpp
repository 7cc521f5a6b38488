// The viewer's curvature scale: Mesh Curvatures at the chosen scale and the Analysis panel's
// changes of it, run off the GUI thread with the progress box (app/long_task.h).
#include <cstdio>
#include <exception>
#include <vector>

#include "app/mesh_application.h"
#include "app/mesh_view_window.h"
#include "mesh/curvature.h"
#include "view/curvature_scale_view.h"
#include "view/vertex_picking.h"

namespace velmora {

void meshApplication::computeOneRing(meshModel& model) {
    computeModelCurvatures(model);
}

bool meshApplication::computeCurvaturesAtChosenScale(meshModel& shown, bool cancellable) {
    meshViewWindow* view = meshView();
    curvatureScale scale = view != nullptr ? view->chosenScale : curvatureScale{};
    if (!scale.fitted()) {
        // Only a first pass may stop: a pass over curvatures already shown gives them again,
        // and stopping it would take them away.
        const bool mayStop = cancellable && !shown.curvaturesComputed;
        if (runTask("Mesh Curvatures", mayStop, [&] { computeOneRing(shown); }).cancelled) {
            for (auto& mesh : shown.meshObjects)
                mesh->curvaturesComputed = false;
            shown.curvaturesComputed = false;
            std::fprintf(stderr, "velmora: Mesh Curvatures cancelled\n");
            if (view != nullptr)
                view->overlay.notice = "Mesh Curvatures cancelled";
            return false;
        }
        if (view != nullptr)
            showCurvatureScale(*view, scale, {});
        return true;
    }
    std::vector<fittedMeshReport> fits;
    std::string stopped;
    try {
        if (runTask("Mesh Curvatures, fitted", true, [&] {
                fits = computeCurvaturesAtScale(shown, scale);
            }).cancelled)
            stopped = "fitting cancelled";
    } catch (const std::exception& e) {
        stopped = std::string("fitting failed: ") + e.what();
    }
    if (!stopped.empty()) {
        // A fit stopped half-way leaves some meshes fitted: all go back to one-ring.
        runTask("Mesh Curvatures", false, [&shown] { computeModelCurvatures(shown); });
        scale = curvatureScale{};
        fits.clear();
        std::fprintf(stderr, "velmora: %s\n", stopped.c_str());
        if (view != nullptr)
            view->overlay.notice = stopped + "; the one-ring curvatures are shown";
    }
    if (view != nullptr)
        showCurvatureScale(*view, scale, std::move(fits));
    return true;
}

void meshApplication::changeCurvatureScale(const curvatureScale& scale) {
    meshViewWindow* view = meshView();
    if (view == nullptr)
        return;
    if (view->model == nullptr || !view->sceneReady || !view->model->curvaturesComputed) {
        // Taken up by the next Mesh Curvatures.
        view->chosenScale = scale;
        return;
    }
    if (scale == view->chosenScale)
        return;
    view->chosenScale = scale;
    computeCurvaturesAtChosenScale(*view->model);
    refreshCurvatureViews(*view);
    ensurePickIndex(*view);
}

}  // namespace velmora
