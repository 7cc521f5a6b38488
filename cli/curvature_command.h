// velmora-cli curvature: loads each model file in turn, optionally flips every mesh, runs the
// curvature estimators and writes one CSV row per vertex, a PLY file (see ply_export.h), or
// a short summary per mesh. Output paths may hold "{stem}"; outputs that would collide or
// overwrite a model file refuse the whole command before any work, missing output folders
// are created (see batch_files.h). A file that fails is reported and the rest still run.
//
// CSV: see export/curvature_csv.h.
// Summary: min, max and mean of K, H, k1, k2 over the finite values of each mesh, and how
// many values are not finite.
// Stats (--stats): per mesh, for each quantity of mesh/vertex_quantity.h, min, 2nd
// percentile, median, 98th percentile and max of the finite values and the count of the
// others, over the vertices a continuous map would use (boundary vertices left out unless
// includeBoundary), so that p2 and p98 are the ends of `render --scalar`'s robust range.
// Both give the first hundred meshes a block each and sum up the rest in one block ("meshes
// 100 to N: ... in all") over all their vertices together.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "color/color_mode.h"
#include "export/curvature_csv.h"
#include "mesh/curvature_scale.h"
#include "mesh/mesh_model.h"

namespace velmora {

struct curvatureOptions {
    std::vector<std::string> paths;
    // Empty: summary on standard output; "-": CSV on standard output; else a CSV file.
    std::string csv;
    // Empty: no PLY; "-": PLY on standard output; else the PLY path, with the vertex colours
    // of `colors` (a class map, the continuous map or none).
    std::string ply;
    velmora::colorChoice colors;
    bool flip = false;
    // Merge vertices at the same position while loading.
    bool weld = false;
    // The summary is the order statistics of every quantity instead.
    bool stats = false;
    bool includeBoundary = false;
    // One-ring, or fitted at a radius: the fitted values then fill every output (normals
    // included), and a line per mesh on the error stream says the radius and any vertex left
    // without a value.
    velmora::curvatureScale scale;
};

void writeCurvatureSummary(const velmora::meshModel& model, std::ostream& out);
void writeCurvatureStats(const velmora::meshModel& model, bool includeBoundary, std::ostream& out);

// Returns the process exit status: 0, or 1 after one line on `err` per failed file.
int runCurvature(const curvatureOptions& options, std::ostream& out, std::ostream& err);

}  // namespace velmora
