/*
 * Switches GL to fixed-function drawing in pixels and back. beginPixelSpace pushes both matrices,
 * so endPixelMatrices must follow once, and then endPixelSpace with the program that
 * beginPixelSpace returned.
 */
#include "render/pixel_space.h"

namespace velmora {

GLint beginPixelSpace(int width, int height) {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glUseProgram(0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    return program;
}

void endPixelMatrices() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void endPixelSpace(GLint program) {
    // The earlier state is not saved: the depth test is on afterwards in any case.
    glEnable(GL_DEPTH_TEST);
    glUseProgram(static_cast<GLuint>(program));
}

}  // namespace velmora
