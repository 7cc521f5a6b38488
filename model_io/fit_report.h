// The lines that say at which radius each mesh's curvature was fitted, on the error stream
// beside the command's output: "FILE, mesh 0: curvature fitted at radius 0.0312 (3.0e, 1.2% of
// the diagonal)". Past the hundredth mesh the rest are summed up in one line, as `info` does.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "mesh/fitted_model.h"

namespace velmora {

void reportFits(const std::string& path, const std::vector<velmora::fittedMeshReport>& fits,
                std::ostream& err);

// The line for a --radius that does not parse, without the program name.
std::string radiusMistake(const std::string& text);

}  // namespace velmora
