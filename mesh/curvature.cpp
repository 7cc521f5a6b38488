#include "mesh/curvature.h"
