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
uniform mat4 camera;
uniform vec4 object_color;
uniform int object_or_vertex_color;
uniform int use_vertex_color;

in vec3 world_position;
in vec3 world_normal;
in vec3 color_attribute;

out vec4 fragment_color;

// The eye, homogeneous: the clip-space point at infinity towards the near plane, taken back
// to world space, i.e. the x with camera * x = (0, 0, -1, 0). w is 0 for a parallel
// projection (eye at infinity). x is orthogonal to the camera's rows 0, 1 and 3, so it is
// their four-dimensional cross product scaled to meet row 2: one column of the inverse,
// without inverting the matrix. Done here rather than per vertex because a dense mesh has
// far more vertices than the view has pixels.
float det3(vec3 a, vec3 b, vec3 c) {
    return dot(a, cross(b, c));
}

vec4 eyePosition() {
    mat4 rows = transpose(camera);
    vec4 a = rows[0];
    vec4 b = rows[1];
    vec4 c = rows[3];
    vec4 n = vec4(det3(a.yzw, b.yzw, c.yzw), -det3(a.xzw, b.xzw, c.xzw),
                  det3(a.xyw, b.xyw, c.xyw), -det3(a.xyz, b.xyz, c.xyz));
    return n / -dot(rows[2], n);
}

void main() {
    vec4 base = (object_or_vertex_color == 1 || use_vertex_color == 1)
                    ? vec4(color_attribute, 1.0)
                    : object_color;
    if (dot(world_normal, world_normal) < 1e-12) {
        fragment_color = base;
        return;
    }
    vec3 n = normalize(world_normal);
    vec4 eye_position = eyePosition();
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
