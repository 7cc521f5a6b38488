// Fixed-function drawing in view pixels (origin at the lower-left corner) over the frame, for
// the colour bar and the pick marker: no program and no depth test while it lasts.
#pragma once

#include <GL/glew.h>

namespace velmora {

// Sets it up and returns the program that was current.
GLint beginPixelSpace(int width, int height);
// Gives the two matrices back (text drawn after this still has no program or depth test).
void endPixelMatrices();
// Depth test back on and `program` current again.
void endPixelSpace(GLint program);

}  // namespace velmora
