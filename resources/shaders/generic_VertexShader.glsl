#version 330 compatibility
// Generic program, vertex stage: position through "camera" * "model" (both sent row-major
// untransposed); an optional per-vertex colour at location 2.

layout(location = 0) in vec3 position;
layout(location = 2) in vec3 vertex_color;

uniform mat4 camera;
uniform mat4 model;

out vec3 color_attribute;

void main() {
    color_attribute = vertex_color;
    gl_Position = camera * model * vec4(position, 1.0);
}
