/*
 * Writes a model's curvatures to a CSV or PLY file. saveCsv and savePly only choose two callbacks
 * for the shared save, which converts the path, locks the model with the GIL released, brings the
 * curvatures to the wanted scale, and runs prepare, which may change the model, before write,
 * which only reads it.
 */
#include "model_export.h"

#include <functional>
#include <mutex>
#include <ostream>
#include <string>

#include "color/color_mode.h"
#include "export/atomic_output.h"
#include "export/curvature_csv.h"
#include "export/ply_export.h"
#include "mesh/curvature.h"
#include "mesh/fitted_model.h"
#include "model_io/batch_files.h"
#include "path_argument.h"

namespace py = pybind11;
using namespace velmora;

namespace velmora_python {

namespace {

// As velmora-cli curvature: curvatures, the fit at `scale`, `prepare`, then `write` into the
// file through a temporary one. The model keeps its one-ring values afterwards.
void save(modelHandle& handle, const py::object& pathLike, const curvatureScale& scale,
          const std::function<void(meshModel&)>& prepare,
          const std::function<void(const meshModel&, std::ostream&)>& write) {
    const std::string path = fileSystemPath(pathLike);
    if (path.empty())
        throw py::value_error("path is empty: the file needs a name");
    std::string failed;
    {
        // Declared before the lock, so the mutex is freed before the GIL is taken back, and no
        // thread waits here for the GIL while holding the model.
        py::gil_scoped_release release;
        std::lock_guard<std::mutex> lock(handle.mutex);
        meshModel& model = *handle.model;
        if (!model.curvaturesComputed)
            computeModelCurvatures(model);
        applyCurvatureScale(model, scale, true);
        // Cleared before writing, so a failed write also leaves the fitted values marked for
        // recomputation.
        if (scale.fitted())
            model.curvaturesComputed = false;
        prepare(model);
        failed = prepareOutputFile(path);
        if (failed.empty())
            failed = writeStreamAtomically(path, [&](std::ostream& out) { write(model, out); });
    }
    // The failure leaves the block as plain text because Python objects may be made only once the
    // GIL is held again.
    if (!failed.empty()) {
        const py::object error =
            py::module_::import("builtins").attr("OSError")(fileSystemText(path + ": " + failed));
        PyErr_SetObject(PyExc_OSError, error.ptr());
        throw py::error_already_set();
    }
}

}  // namespace

void saveCsv(modelHandle& handle, const py::object& path, const curvatureScale& scale) {
    save(
        handle, path, scale, [](meshModel&) {},
        [](const meshModel& model, std::ostream& out) { writeCurvatureCsv(model, out); });
}

void savePly(modelHandle& handle, const py::object& path, const colorChoice& colors,
             const curvatureScale& scale) {
    save(
        handle, path, scale, [&](meshModel& model) { assignColorClasses(model, colors.mode); },
        [&](const meshModel& model, std::ostream& out) { writePly(model, colors, out); });
}

}  // namespace velmora_python
