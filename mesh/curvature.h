// Curvature estimators (placeholder; declarations are filled in with the implementation).
#pragma once

#include "mesh/mesh_model.h"
#include "mesh/mesh_object.h"
#include "mesh/mesh_vertex.h"

void computeModelCurvatures(meshModel& model);
bool computeCurvatures(meshObject& mesh);
double cotanWeight(const meshVertex& v, const meshVertex& w);
void fitPrincipalCurvatures(meshVertex& v);
