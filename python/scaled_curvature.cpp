/*
 * Turns a Python radius into a curvature scale and fills one mesh's output columns with curvature
 * fitted at that scale. The gathering step takes a mesh, so the fitted values travel through the
 * vertex records: the old ones are copied, replaced, gathered from and put back. Meanwhile the
 * records hold the fit, so nothing else may read the mesh.
 */
#include "scaled_curvature.h"

#include <cmath>
#include <string>
#include <vector>

#include "mesh/fitted_model.h"
#include "model_io/fit_report.h"

namespace py = pybind11;
using namespace velmora;

namespace velmora_python {

curvatureScale scaleArgument(const py::object& radius) {
    if (radius.is_none())
        return {};
    const std::string text = py::str(radius).cast<std::string>();
    // True has __float__ too and would otherwise pass as a radius of 1, so bool is kept out of the
    // number branch. Whatever gets no scale here ends at the ValueError below.
    if (py::isinstance<py::str>(radius)) {
        if (const std::optional<curvatureScale> scale = parseCurvatureScale(text))
            return *scale;
    } else if (!py::isinstance<py::bool_>(radius) && py::hasattr(radius, "__float__")) {
        // Python and NumPy numbers alike.
        const double value = py::float_(radius).cast<double>();
        if (std::isfinite(value) && value > 0.0)
            return {curvatureScale::kind::modelUnits, value};
    }
    throw py::value_error(radiusMistake(text));
}

namespace {

// What storeFittedCurvatures writes, to be put back.
struct curvatureFields {
    base_math::basevector<double, 3> normal, dir1, dir2, meanNormal;
    double k1, k2, H, K, magnitude;
    std::int32_t sign;
};

}  // namespace

void gatherFittedCurvature(meshObject& mesh, const curvatureScale& scale,
                           const curvatureColumns& out) {
    std::vector<curvatureFields> kept;
    kept.reserve(mesh.vertices.size());
    for (const auto& [id, v] : mesh.vertices)
        kept.push_back({v->normal, v->principalDir1, v->principalDir2, v->meanCurvatureNormal,
                        v->k1, v->k2, v->meanCurvature, v->gaussCurvature, v->gaussMagnitude,
                        v->gaussSign});
    // Per mesh as applyCurvatureScale does it for velmora-cli: the same numbers to the bit.
    const fittedScale fit = fittedScaleFor(scale, mesh);
    storeFittedCurvatures(mesh, computeFittedCurvatures(mesh, fit.radius, fit.degree), true);
    gatherCurvature(mesh, out);
    // Copies are matched to vertices by position alone, so mesh.vertices must keep its entries and
    // order since the first loop.
    std::size_t i = 0;
    for (const auto& [id, v] : mesh.vertices) {
        const curvatureFields& f = kept[i++];
        v->normal = f.normal;
        v->principalDir1 = f.dir1;
        v->principalDir2 = f.dir2;
        v->meanCurvatureNormal = f.meanNormal;
        v->k1 = f.k1;
        v->k2 = f.k2;
        v->meanCurvature = f.H;
        v->gaussCurvature = f.K;
        v->gaussMagnitude = f.magnitude;
        v->gaussSign = f.sign;
    }
}

}  // namespace velmora_python
