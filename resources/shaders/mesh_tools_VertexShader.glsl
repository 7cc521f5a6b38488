#version 330 compatibility
// Mesh program, vertex stage: world-space position and normal for per-fragment lighting.
// "camera" and "model" arrive row-major untransposed, so GLSL sees the transposes and
// composes them as camera * model * position.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 vertex_color;

uniform mat4 camera;
uniform mat4 model;
// Lines drawn on the surface (principal directions) lie in the tangent plane at their vertex,
// against the faces there: they are moved toward the eye in depth only, by depth_shift / w in
// clip z, which is a fixed distance along the view axis (depth_shift is that distance times
// near * far / (far - near)). Their place on the screen does not change; 0 leaves all as it is.
uniform float depth_shift;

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
    if (depth_shift != 0.0)
        gl_Position.z -= depth_shift / gl_Position.w;
}
