#include "mesh/vertex_geometry.h"
