// velmora-cli curvature: loads each model file in turn, optionally flips every mesh, runs the
// curvature estimators and writes one CSV row per vertex, a PLY file (see ply_export.h), or
// a short summary per mesh. Output paths may hold "{stem}"; outputs that would collide or
// overwrite a model file refuse the whole command before any work, missing output folders
// are created (see batch_files.h). A file that fails is reported and the rest still run.
//
// CSV: a header, then meshes in model order and vertices in ascending id, with the
// columns mesh,id,x,y,z,nx,ny,nz,K,H,k1,k2,gauss_sign,d1x,d1y,d1z,d2x,d2y,d2z,angle_sum,
// mixed_area,boundary. Reals are printed as "%.17g" does, with inf, -inf and nan.
// Summary: min, max and mean of K, H, k1, k2 over the finite values of each mesh, and how
// many values are not finite.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "mesh/mesh_model.h"

struct curvatureOptions {
    std::vector<std::string> paths;
    // Empty: summary on standard output; "-": CSV on standard output; else a CSV file.
    std::string csv;
    // Empty: no PLY file; else the PLY path, with vertex colours of map `mapKind` (0: none).
    std::string ply;
    int mapKind = 0;
    bool flip = false;
};

void writeCurvatureCsv(const velmora::meshModel& model, std::ostream& out);
void writeCurvatureSummary(const velmora::meshModel& model, std::ostream& out);

// Returns the process exit status: 0, or 1 after one line on `err` per failed file.
int runCurvature(const curvatureOptions& options, std::ostream& out, std::ostream& err);
