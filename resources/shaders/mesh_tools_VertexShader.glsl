#version 330 compatibility
// Mesh program, vertex stage: world-space position and normal for per-fragment lighting.
// "camera" and "model" arrive row-major untransposed, so GLSL sees the transposes and
// composes them as camera * model * position.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 vertex_color;

uniform mat4 camera;
uniform mat4 model;

out vec3 world_position;
out vec3 world_normal;
out vec3 color_attribute;

void main() {
    vec4 world = model * vec4(position, 1.0);
    world_position = world.xyz;
    // Lines carry no normal attribute: the zero default marks them as unlit.
    world_normal = mat3(model) * normal;
    color_attribute = vertex_color;
    gl_Position = camera * world;
}
