#version 330 compatibility
// Mesh program, fragment stage: Blinn-Phong lighting of the object or vertex colour with
// one light. light.type 1 is a point light at pos_or_dir, any other type a directional
// light shining from pos_or_dir. Fragments without a normal (line overlays) are unlit.
// Lighting is one-sided, so faces whose normal points away from the light stay at the
// ambient level: a flipped mesh looks different.

struct light_source {
    int type;
    vec3 pos_or_dir;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

uniform light_source light;
uniform vec4 object_color;
uniform int object_or_vertex_color;
uniform int use_vertex_color;

in vec3 world_position;
in vec3 world_normal;
in vec3 color_attribute;
in vec4 eye_position;

out vec4 fragment_color;

void main() {
    vec4 base = (object_or_vertex_color == 1 || use_vertex_color == 1)
                    ? vec4(color_attribute, 1.0)
                    : object_color;
    if (dot(world_normal, world_normal) < 1e-12) {
        fragment_color = base;
        return;
    }
    vec3 n = normalize(world_normal);
    vec3 l = light.type == 1 ? normalize(light.pos_or_dir - world_position)
                             : normalize(light.pos_or_dir);
    vec3 v = abs(eye_position.w) > 1e-20 ? normalize(eye_position.xyz / eye_position.w - world_position)
                                         : normalize(eye_position.xyz);
    vec3 h = normalize(l + v);
    float diffuse = max(dot(n, l), 0.0);
    float specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), 32.0) : 0.0;
    // Specular is tinted by the base colour so that black outlines stay black.
    vec3 lit = base.rgb * (light.ambient + light.diffuse * diffuse + light.specular * specular);
    fragment_color = vec4(clamp(lit, 0.0, 1.0), base.a);
}
