// One OpenGL shader program built from GLSL files read at build time.
//
// A file that cannot be read is reported on the debug channel ("error", then the path) and
// left out; the program is still created and linked from the remaining files. Compile and
// link failures write the GLSL info log to the debug channel; the program is used anyway.
// Uniforms are set by name with a fresh location lookup on every set; a name the program
// lacks (location -1) is ignored by OpenGL. Matrices go out row-major with transpose
// GL_FALSE. Needs a current GL context with the 2.0 entry points (GLEW initialised).
#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <string>
#include <vector>

#include "math/basematrix.h"
#include "math/basevector.h"

namespace velmora {

class gl_program {
public:
    struct shader_entry {
        GLenum type;  // GL_VERTEX_SHADER or GL_FRAGMENT_SHADER
        std::string path;
    };

    gl_program() = default;
    gl_program(const gl_program&) = delete;
    gl_program& operator=(const gl_program&) = delete;
    // Deletes the program object (and with it its shaders) while the owner's context is
    // current.
    ~gl_program();

    // Appends one source file; nothing is read yet. Returns the new number of entries.
    std::size_t add_shader(GLenum type, const std::string& path);
    // Reads, compiles and links every entry in order; stores and returns the program name.
    // The shaders are flagged for deletion once linked, so they go with the program; a
    // program built before is deleted first.
    GLuint build();
    // Remembers the current program, makes this one current and sets "use_vertex_color" 0.
    void use();
    // Makes current again the program that was current at the last use().
    void restore();

    void set_uniform(const char* name, int value) const;
    void set_uniform(const char* name, float value) const;
    void set_uniform(const char* name, const base_math::basevector<float, 3>& value) const;
    void set_uniform(const char* name, const base_math::basevector<float, 4>& value) const;
    void set_uniform(const char* name, const base_math::basematrix<float, 4, 4>& value) const;

    GLuint id = 0;
    GLint previous = 0;
    std::vector<shader_entry> shaders;
};

}  // namespace velmora
