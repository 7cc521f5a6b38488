// The colour bar's note for fitted curvatures: one radius in model units and edge lengths when
// every mesh was fitted alike, the radius as the user gave it when the meshes differ.
#include "view/curvature_scale_view.h"

#include <gtest/gtest.h>

namespace velmora {

namespace {

fittedMeshReport fit(double radius, double meanEdge) {
    fittedMeshReport f;
    f.radius = radius;
    f.units.meanEdge = meanEdge;
    f.units.diagonal = 100.0 * meanEdge;
    return f;
}

TEST(CurvatureScaleView, ColorBarNoteNamesTheRadius) {
    using kind = curvatureScale::kind;
    const struct {
        const char* name;
        std::vector<fittedMeshReport> fits;
        curvatureScale scale;
        std::string note;
    } rows[] = {
        {"one-ring", {}, {}, ""},
        {"one mesh", {fit(0.0312, 0.0104)}, {kind::automatic, 0.0}, "fitted r = 0.0312 (3.0e)"},
        {"no edge length", {fit(0.5, 0.0)}, {kind::modelUnits, 0.5}, "fitted r = 0.5"},
        {"meshes alike",
         {fit(0.25, 0.1), fit(0.25, 0.1)},
         {kind::modelUnits, 0.25},
         "fitted r = 0.25 (2.5e)"},
        {"edge lengths, meshes apart",
         {fit(0.3, 0.1), fit(3.0, 1.0)},
         {kind::edgeLengths, 3.0},
         "fitted r = 3e"},
        {"percent, meshes apart",
         {fit(0.3, 0.1), fit(3.0, 1.0)},
         {kind::diagonalPercent, 1.5},
         "fitted r = 1.5%"},
        {"model units, meshes apart",
         {fit(0.3, 0.1), fit(0.3, 1.0)},
         {kind::modelUnits, 0.3},
         "fitted r = 0.3"},
        {"auto, meshes apart",
         {fit(0.3, 0.1), fit(2.0, 1.0)},
         {kind::automatic, 0.0},
         "fitted r = auto"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(fittedScaleNote(r.fits, r.scale), r.note);
    }
}

}  // namespace

}  // namespace velmora
