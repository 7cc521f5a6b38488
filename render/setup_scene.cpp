/*
 * Fills the scene with its lights, programs, axes glyph and font, then sets the GL state that
 * drawing relies on. The shader directory is looked up once and serves both programs. Primitives
 * come last, as they can only be uploaded once the scene has its program.
 */
#include "render/setup_scene.h"

#include <memory>

#include "render/mesh_primitives.h"
#include "render/shader_directory.h"

namespace velmora {

using base_math::basevector;

namespace {

// One value fills all three channels, so each strength is a grey: 0.75 becomes (0.75, 0.75, 0.75).
std::unique_ptr<gl_light> makeLight(const basevector<float, 3>& position, float ambient,
                                    float diffuse, float specular) {
    auto light = std::make_unique<gl_light>();
    light->position = position;
    light->ambient = basevector<float, 3>(ambient, ambient, ambient);
    light->diffuse = basevector<float, 3>(diffuse, diffuse, diffuse);
    light->specular = basevector<float, 3>(specular, specular, specular);
    light->type = 1;
    return light;
}

// Both shaders are added before build. The slash is put in here, so dir comes without one at its
// end.
std::unique_ptr<gl_program> makeProgram(const std::string& dir, const char* vertex,
                                        const char* fragment) {
    auto program = std::make_unique<gl_program>();
    program->add_shader(GL_VERTEX_SHADER, dir + "/" + vertex);
    program->add_shader(GL_FRAGMENT_SHADER, dir + "/" + fragment);
    program->build();
    return program;
}

}  // namespace

void setupScene(meshDrawState& view) {
    // GLEW's function pointers are null until its loader has run, so this test must stay ahead of
    // the calls below. Returning here leaves the scene untouched, and set-up can be called again
    // later.
    if (glCreateProgram == nullptr || glGenVertexArrays == nullptr)
        return;
    meshScene& scene = *view.scene;
    const std::string dir = shaderDirectory();

    axesView& axes = *scene.axes;
    axes.light = makeLight(basevector<float, 3>(-3000.f, 3000.f, 3000.f), 1.f, 1.f, 1.f);
    axes.program = makeProgram(dir, "generic_VertexShader.glsl", "generic_FragmentShader.glsl");
    axes.glyph = base_opengl::gl_ucs::create();

    scene.program =
        makeProgram(dir, "mesh_tools_VertexShader.glsl", "mesh_tools_FragmentShader.glsl");
    scene.light = makeLight(basevector<float, 3>(-20.f, 20.f, 20.f), 0.75f, 0.5f, 0.1f);

    // Its 256 lists depend on nothing set up here: a second set-up in the same context keeps them.
    if (!scene.font)
        scene.font = std::make_unique<base_opengl::gl_font>();

    glEnable(GL_DEPTH_TEST);
    // Lets a later fragment at equal depth pass, which GL's default GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_MULTISAMPLE);
    // Set before the build below, which leaves its list empty for a scene that is not set up.
    view.sceneReady = true;

    if (view.model != nullptr)
        buildMeshPrimitives(view);
}

}  // namespace velmora
