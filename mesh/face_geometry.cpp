#include "mesh/face_geometry.h"
