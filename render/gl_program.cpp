/*
 * Loads GLSL files, compiles and links them into one program, and sets that program's uniforms.
 * Entries gathered by add_shader wait in `shaders` until build() reads them, so a second build
 * picks up changed files. Failures are reported and building goes on. Call use() before
 * set_uniform and restore() after, because the uniform calls write to whichever program is
 * current.
 */
#include "render/gl_program.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "gl_count/gl_object_count.h"
#include "render/debug_output.h"

namespace velmora {

namespace {

// The buffer iterators leave the stream's state alone at the end of the file, so an empty file
// counts as read and a failure first seen after close() comes from closing.
bool readSource(const std::string& path, std::string& contents) {
    std::ifstream file(path);
    if (!file.is_open())
        return false;
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    file.close();
    return !file.fail();
}

void reportShaderLog(GLuint shader, const std::string& path) {
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null, which the loop below strips along with
    // trailing newlines: one letter and a newline report 3 and leave 1 character.
    std::string log(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        glGetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    debugOutput("shader compile failed: " + path + "\n" + log);
}

void reportProgramLog(GLuint program) {
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE)
        return;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        glGetProgramInfoLog(program, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    debugOutput("program link failed\n" + log);
}

}  // namespace

gl_program::~gl_program() {
    if (id != 0) {
        glDeleteProgram(id);
        countGlObjects(glObjectKind::program, -1);
    }
}

std::size_t gl_program::add_shader(GLenum type, const std::string& path) {
    shaders.push_back({type, path});
    return shaders.size();
}

GLuint gl_program::build() {
    struct loaded {
        GLenum type;
        std::string source;
        const std::string* path;
    };
    std::vector<loaded> sources;
    for (const shader_entry& entry : shaders) {
        std::string contents;
        if (!readSource(entry.path, contents)) {
            debugOutput("error");
            debugOutput(entry.path);
            continue;
        }
        // `path` points into `shaders`, which must not change until the compile loop has used it.
        sources.push_back({entry.type, std::move(contents), &entry.path});
    }

    std::vector<GLuint> compiled;
    for (const loaded& source : sources) {
        const GLuint shader = glCreateShader(source.type);
        // A zero name means nothing was created, so it is not counted, and the loop at the end
        // skips it to keep the count balanced.
        if (shader != 0)
            countGlObjects(glObjectKind::shader, 1);
        const GLchar* text = source.source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        reportShaderLog(shader, *source.path);
        // A shader that failed to compile is attached as well; the link then fails too, and both
        // logs are reported.
        compiled.push_back(shader);
    }

    // A second build replaces the program rather than losing it.
    if (id != 0) {
        glDeleteProgram(id);
        countGlObjects(glObjectKind::program, -1);
    }
    id = glCreateProgram();
    if (id != 0)
        countGlObjects(glObjectKind::program, 1);
    for (GLuint shader : compiled)
        glAttachShader(id, shader);
    glLinkProgram(id);
    reportProgramLog(id);
    // Flagged for deletion, the shaders stay attached and go with the program; otherwise
    // every program deleted would leave its shader objects behind.
    for (GLuint shader : compiled) {
        if (shader != 0) {
            glDeleteShader(shader);
            countGlObjects(glObjectKind::shader, -1);
        }
    }
    return id;
}

void gl_program::use() {
    // There is one slot, so calls must not nest: a second use() before restore() would save this
    // program's own id.
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(id);
    set_uniform("use_vertex_color", 0);
}

void gl_program::restore() {
    glUseProgram(static_cast<GLuint>(previous));
}

void gl_program::set_uniform(const char* name, int value) const {
    // The location comes from `id` but glUniform writes to the current program, so this program
    // must be current; the same holds for the other overloads.
    glUniform1i(glGetUniformLocation(id, name), value);
}

void gl_program::set_uniform(const char* name, float value) const {
    glUniform1f(glGetUniformLocation(id, name), value);
}

void gl_program::set_uniform(const char* name, const base_math::basevector<float, 3>& value) const {
    const GLfloat v[3] = {value[1], value[2], value[3]};
    glUniform3fv(glGetUniformLocation(id, name), 1, v);
}

void gl_program::set_uniform(const char* name, const base_math::basevector<float, 4>& value) const {
    const GLfloat v[4] = {value[1], value[2], value[3], value[4]};
    glUniform4fv(glGetUniformLocation(id, name), 1, v);
}

void gl_program::set_uniform(const char* name,
                             const base_math::basematrix<float, 4, 4>& value) const {
    glUniformMatrix4fv(glGetUniformLocation(id, name), 1, GL_FALSE, value.elements());
}

}  // namespace velmora
