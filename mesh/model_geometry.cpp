#include "mesh/model_geometry.h"
