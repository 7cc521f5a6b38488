#include "mesh/mesh_object.h"
