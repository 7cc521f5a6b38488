// The loaded (centred) model as one binary little-endian PLY file, for MeshLab, CloudCompare
// or Blender: the vertices of every mesh in model order and ascending id, each with x, y, z
// (float64) and K, H, k1, k2 (float64), plus red, green, blue (uchar) from each vertex's
// colour class (see assignColorClasses) when `colors` is a class map; none writes no colours.
// With the continuous map, the colours are those of its settings (color/scalar_map.h), over the
// range it gives on this model. Faces are triangles (vertex_indices
// as uchar count, int32 indices into that list); a quad, if one is left, becomes two triangles
// along its first diagonal. Curvatures must be computed.
#pragma once

#include <ostream>

#include "color/color_mode.h"
#include "mesh/mesh_model.h"

namespace velmora {

void writePly(const velmora::meshModel& model, const velmora::colorChoice& colors,
              std::ostream& out);

}  // namespace velmora
