// The per-vertex curvature CSV that velmora-cli curvature and the Python module write: a
// header, then meshes in model order and vertices in ascending id, with the columns
// mesh,id,x,y,z,nx,ny,nz,K,H,k1,k2,gauss_sign,d1x,d1y,d1z,d2x,d2y,d2z,angle_sum,mixed_area,
// boundary. Reals are printed as "%.17g" does, with inf, -inf and nan.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "mesh/mesh_model.h"

namespace velmora {

// The CSV header line and one vertex's row, both without the line end.
extern const char* const kCurvatureCsvHeader;
std::string curvatureCsvRow(std::size_t mesh, const velmora::meshVertex& v);

void writeCurvatureCsv(const velmora::meshModel& model, std::ostream& out);

}  // namespace velmora
