// The colour classes of a curvature map on the model's vertices, as the viewer's colour maps
// give them: mapKind 1 Gauss, 2 Mean, 3 k1/k2; any other kind changes nothing. Needs the
// model's curvatures.
#pragma once

#include <string>

#include "mesh/mesh_model.h"

void assignColorClasses(velmora::meshModel& model, int mapKind);

// "gauss", "mean" or "k1k2" as a map kind; 0 for anything else.
int mapKindFromName(const std::string& name);
