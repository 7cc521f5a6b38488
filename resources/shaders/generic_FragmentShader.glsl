#version 330 compatibility
// Generic program, fragment stage: unlit lines in "object_color", or in the vertex colour
// when "object_or_vertex_color" is 1. The light uniforms of a pass are accepted and unused.

uniform vec4 object_color;
uniform int object_or_vertex_color;
uniform int use_vertex_color;

in vec3 color_attribute;

out vec4 fragment_color;

void main() {
    fragment_color = (object_or_vertex_color == 1 || use_vertex_color == 1)
                         ? vec4(color_attribute, 1.0)
                         : object_color;
}
