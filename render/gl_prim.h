// One drawable thing on the GPU: a vertex array with one static buffer per attribute, a
// CPU copy of the data, a colour and a model transform.
//
// Attribute locations: 0 position; 1 normal; colours at 2 when normals are present and at
// 1 otherwise. The model matrix sent to the shader is
// base_matrix x transpose(translation_matrix x rotation_matrix x scale_matrix), row-major
// with transpose GL_FALSE. Rotation angles are radians about x, y and z. Data without
// positions creates no GL object, and such a primitive draws nothing.
#pragma once

#include <GL/glew.h>

#include "math/basematrix.h"
#include "math/basevector.h"
#include "render/gl_prim_data.h"
#include "render/gl_program.h"

namespace velmora {

namespace base_opengl {

class gl_prim {
public:
    gl_prim();
    gl_prim(const gl_prim&) = delete;
    gl_prim& operator=(const gl_prim&) = delete;
    // Releases the vertex array and its buffers; the owner's context must be current.
    virtual ~gl_prim();

    // Copies `data` and creates the GL objects; `polygon_mode` is used for triangles.
    virtual void upload(const gl_prim_data& data, GLenum polygon_mode);
    // Draws with `program`, which must be current with "camera" and the light set.
    virtual void draw(const gl_program& program);

    // Sets `rotation` and rebuilds rotation_matrix = Rx x Ry x Rz.
    void set_rotation(const base_math::basevector<float, 3>& angles);
    // Set the vector and rebuild its matrix together, keeping the two in step.
    void set_translation(const base_math::basevector<float, 3>& offset);
    void set_scale(const base_math::basevector<float, 3>& factors);

    // base_matrix x transpose(translation_matrix x rotation_matrix x scale_matrix).
    base_math::basematrix<float, 4, 4> model_matrix() const;

    gl_prim_data vertex_data;
    GLuint vao = 0;
    GLenum polygon_mode = GL_FILL;
    GLenum primitive = GL_TRIANGLES;
    base_math::basevector<float, 3> translation{0.f, 0.f, 0.f};
    base_math::basevector<float, 3> scale{1.f, 1.f, 1.f};
    base_math::basevector<float, 3> rotation{0.f, 0.f, 0.f};
    int vertex_colors = 0;
    base_math::basevector<float, 3> color{0.8f, 0.8f, 0.8f};
    base_math::basematrix<float, 4, 4> rotation_matrix;
    base_math::basematrix<float, 4, 4> translation_matrix;
    base_math::basematrix<float, 4, 4> scale_matrix;
    bool outline = false;
    base_math::basematrix<float, 4, 4> base_matrix;

private:
    void release();

    GLuint buffers_[4] = {0, 0, 0, 0};
    int buffer_count_ = 0;
};

}  // namespace base_opengl

}  // namespace velmora
