/*
 * Turns a primitive's vertex data into a vertex array with its buffers, and draws it with a model
 * matrix built from the stored transforms. Drawing takes buffers and layout from the vertex array
 * but the index count from the CPU copy. The setters change only the matrices, so a new transform
 * needs no new upload.
 */
#include "render/gl_prim.h"

#include "gl_count/gl_object_count.h"

namespace velmora {

using base_math::basematrix;
using base_math::basevector;

namespace base_opengl {

namespace {

// `count` is in floats, not vertices: 4 vertices give 12 floats and 48 bytes. The pointer call
// records the buffer bound at that moment in the bound vertex array, so the caller must bind that
// array first.
GLuint uploadAttribute(GLuint location, const std::vector<float>& values, std::uint64_t count) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    countGlObjects(glObjectKind::buffer, 1);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(float)), values.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(location);
    return buffer;
}

}  // namespace

// Running the setters here builds the matrices from the default vectors, so model_matrix() is
// usable before any setter call.
gl_prim::gl_prim() {
    set_rotation(rotation);
    set_translation(translation);
    set_scale(scale);
    base_matrix.identity();
}

gl_prim::~gl_prim() {
    release();
}

void gl_prim::release() {
    if (buffer_count_ > 0) {
        glDeleteBuffers(buffer_count_, buffers_);
        countGlObjects(glObjectKind::buffer, -buffer_count_);
    }
    buffer_count_ = 0;
    if (vao != 0) {
        glDeleteVertexArrays(1, &vao);
        countGlObjects(glObjectKind::vertexArray, -1);
    }
    vao = 0;
}

void gl_prim::upload(const gl_prim_data& data, GLenum mode) {
    // A caller may fill vertex_data in place and pass it; comparing addresses skips the self-copy.
    if (&data != &vertex_data)
        vertex_data = data;
    const gl_prim_data& d = vertex_data;
    if (d.position_count == 0)
        return;

    polygon_mode = mode;
    release();
    glGenVertexArrays(1, &vao);
    countGlObjects(glObjectKind::vertexArray, 1);
    glBindVertexArray(vao);

    GLuint next_location = 0;
    buffers_[buffer_count_++] = uploadAttribute(next_location++, d.positions, d.position_count);
    if (d.normal_count != 0)
        buffers_[buffer_count_++] = uploadAttribute(next_location++, d.normals, d.normal_count);
    if (d.color_count > 0) {
        buffers_[buffer_count_++] = uploadAttribute(next_location, d.colors, d.color_count);
        vertex_colors = 1;
    }

    GLuint index_buffer = 0;
    glGenBuffers(1, &index_buffer);
    countGlObjects(glObjectKind::buffer, 1);
    // The index buffer binding is part of the vertex array, so the array stays bound until after
    // this.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(d.index_count * sizeof(std::uint32_t)), d.indices.data(),
                 GL_STATIC_DRAW);
    buffers_[buffer_count_++] = index_buffer;

    glBindVertexArray(0);
}

basematrix<float, 4, 4> gl_prim::model_matrix() const {
    // With the transpose, a translation of 5 along x moves from (0, 3) to (3, 0), the 13th float
    // in row-major order, where GLSL's column-major reading expects it.
    return base_matrix * (translation_matrix * rotation_matrix * scale_matrix).transpose();
}

void gl_prim::draw(const gl_program& program) {
    if (vao == 0)
        return;
    // Uniforms keep their value between draws, so the flag is reset before vertex colours may
    // switch it on.
    program.set_uniform("object_or_vertex_color", 0);
    program.set_uniform("object_color",
                        outline ? basevector<float, 4>(0.f, 0.f, 0.f, 1.f)
                                : basevector<float, 4>(color[1], color[2], color[3], 1.f));
    if (vertex_colors != 0)
        program.set_uniform("object_or_vertex_color", 1);
    program.set_uniform("model", model_matrix());
    glBindVertexArray(vao);
    if (primitive == GL_TRIANGLES) {
        glFrontFace(GL_CCW);
        glPolygonMode(GL_FRONT_AND_BACK, polygon_mode);
    }
    glDrawElements(primitive, static_cast<GLsizei>(vertex_data.index_count), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
}

void gl_prim::set_rotation(const basevector<float, 3>& angles) {
    rotation = angles;
    using m4 = basematrix<float, 4, 4>;
    rotation_matrix = m4::axis_rotation(rotation[1], 1.f, 0.f, 0.f) *
                      m4::axis_rotation(rotation[2], 0.f, 1.f, 0.f) *
                      m4::axis_rotation(rotation[3], 0.f, 0.f, 1.f);
}

void gl_prim::set_translation(const basevector<float, 3>& offset) {
    translation = offset;
    translation_matrix.identity();
    // Vectors count from 1 and matrices from 0, so component 1 lands in row 0 of the last column.
    translation_matrix(0, 3) = translation[1];
    translation_matrix(1, 3) = translation[2];
    translation_matrix(2, 3) = translation[3];
}

void gl_prim::set_scale(const basevector<float, 3>& factors) {
    scale = factors;
    scale_matrix.identity();
    scale_matrix(0, 0) = scale[1];
    scale_matrix(1, 1) = scale[2];
    scale_matrix(2, 2) = scale[3];
}

}  // namespace base_opengl

}  // namespace velmora
