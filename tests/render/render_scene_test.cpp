// A small scene assembled the way the viewer draws a frame: shaded triangle, its
// wireframe, the axes glyph in the 150 x 150 corner and one line of text. With
// VELMORA_SNAPSHOT_PNG set, the frame is also written to that PNG file for a look.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "../app/gl_required.h"
#include "camera/gl_camera.h"
#include "camera/gl_trackball.h"
#include "camera/view_navigation.h"
#include "gl_test_context.h"
#include "render/gl_font.h"
#include "render/gl_prim.h"
#include "render/gl_program.h"
#include "render/gl_ucs.h"

namespace velmora {

using base_math::basevector;

namespace {

// Expects tightly packed RGB rows, bottom row first, with at least width * height * 3 bytes.
// Returns false when the file can't be opened, libpng reports an error or closing the file fails.
bool writePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgb) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero. The one
    // branch thus cleans up after a failed allocation and after a failure in any of the write
    // calls below.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG stores the top row first, so the loop starts at the last GL row. For a 400 x 300 image
    // that row begins at byte 299 * 400 * 3 = 358800.
    for (int y = height - 1; y >= 0; --y)  // GL rows run bottom-up
        png_write_row(png, &rgb[static_cast<std::size_t>(y) * width * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a late write error can show up only in this
    // result.
    return std::fclose(file) == 0;
}

// Each strength goes to all three channels, which keeps the light grey; countColours depends on
// that to recognise the shaded triangle. The callers put the program in use first.
void setLight(const gl_program& p, basevector<float, 3> position, float ambient, float diffuse,
              float specular) {
    p.set_uniform("light.type", 1);
    p.set_uniform("light.pos_or_dir", position);
    p.set_uniform("light.ambient", basevector<float, 3>(ambient, ambient, ambient));
    p.set_uniform("light.diffuse", basevector<float, 3>(diffuse, diffuse, diffuse));
    p.set_uniform("light.specular", basevector<float, 3>(specular, specular, specular));
}

// The counts are numbers of array elements, not vertices: three vertices of three floats make 9,
// and one triangle makes 3 indices. All normals point along +z, towards the viewer before the
// model is turned.
gl_prim_data triangleData() {
    gl_prim_data data;
    data.positions = {-12.f, -8.f, 0.f, 12.f, -8.f, 0.f, 0.f, 12.f, 0.f};
    data.normals = {0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f};
    data.indices = {0, 1, 2};
    data.position_count = 9;
    data.normal_count = 9;
    data.index_count = 3;
    return data;
}

// The lit triangle, then its outline drawn over it as the viewer draws wireframes.
void drawShadedWithOutline(base_opengl::gl_prim& triangle, gl_program& program,
                           const gl_camera& camera) {
    program.use();
    setLight(program, basevector<float, 3>(-20.f, 20.f, 20.f), 0.75f, 0.5f, 0.1f);
    program.set_uniform("camera", camera.view_projection());
    program.set_uniform("object_color", basevector<float, 4>(0.9f, 0.9f, 0.9f, 1.f));
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    triangle.draw(program);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_POLYGON_OFFSET_LINE);
    // The outline lies at the same depth as the fill. A negative offset pulls its lines slightly
    // nearer, so they pass the depth test instead of flickering through the surface.
    glPolygonOffset(-1.f, -1.f);
    // These settings change the triangle itself and are not put back here, so the filled pass has
    // to come first.
    triangle.polygon_mode = GL_LINE;
    triangle.outline = true;
    triangle.draw(program);
    program.restore();
}

// The axes glyph in its corner viewport.
void drawGlyph(base_opengl::gl_prim& glyph, gl_program& program, const gl_camera& axes) {
    // The corner viewport stays set on return, which is why the glyph is drawn last in the frame.
    glViewport(axes.viewport_x, axes.viewport_y, axes.viewport_width, axes.viewport_height);
    program.use();
    setLight(program, basevector<float, 3>(-3000.f, 3000.f, 3000.f), 1.f, 1.f, 1.f);
    program.set_uniform("camera", axes.view_projection());
    glyph.draw(program);
    program.restore();
}

struct colourCounts {
    int shaded = 0, black = 0, white = 0;
    // In the glyph's 150 x 150 corner.
    int red = 0, green = 0, blue = 0;
};

// Comparisons add 0 or 1 to each tally. Shaded means equal channels strictly between 150 and 255,
// so a pixel of (200, 200, 200) counts, while the background grey of 64 and the white text do not.
// Rows run bottom-up, so x and y below 150 select the lower-left corner.
colourCounts countColours(const std::vector<unsigned char>& rgb, int width, int height) {
    using rgbValue = std::array<int, 3>;
    colourCounts n;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            const rgbValue c{p[0], p[1], p[2]};
            n.shaded += c[0] == c[1] && c[1] == c[2] && c[0] > 150 && c[0] < 255;
            n.black += c == rgbValue{0, 0, 0};
            n.white += c == rgbValue{255, 255, 255};
            if (x < 150 && y < 150) {
                n.red += c == rgbValue{255, 0, 0};
                n.green += c == rgbValue{0, 255, 0};
                n.blue += c == rgbValue{0, 0, 255};
            }
        }
    return n;
}

}  // namespace

// Draws one whole frame and judges it by counts of coloured pixels with loose lower bounds,
// because exact coverage varies between drivers. The order matters: sizes and rotation are settled
// first, then the triangle, text and glyph are drawn, and the pixels are read last.
TEST(RenderScene, TriangleWireframeGlyphAndText) {
    // Declared before the programs, primitives and font, so it is destroyed after them and their
    // GL objects are released with the context alive.
    glTestContext context(400, 300);
    if (!context.ok()) {
        VELMORA_GL_UNAVAILABLE(context.error());
    }

    gl_program meshProgram, genericProgram;
    meshProgram.add_shader(GL_VERTEX_SHADER, shaderPath("mesh_tools_VertexShader.glsl"));
    meshProgram.add_shader(GL_FRAGMENT_SHADER, shaderPath("mesh_tools_FragmentShader.glsl"));
    meshProgram.build();
    genericProgram.add_shader(GL_VERTEX_SHADER, shaderPath("generic_VertexShader.glsl"));
    genericProgram.add_shader(GL_FRAGMENT_SHADER, shaderPath("generic_FragmentShader.glsl"));
    genericProgram.build();

    gl_camera camera;
    gl_camera axesCamera(basevector<float, 3>(0.f, 0.f, 30.f));
    gl_trackball trackball;
    // Has to come before the drag and the drawing, which use the sizes and viewports of this 400 x
    // 300 window.
    navigationResize(trackball, camera, &axesCamera, context.width(), context.height());
    // Turn the model a little so that the glyph's z axis shows.
    navigationLButtonDown(trackball, 200, 150);
    int lastX = 0, lastY = 0;
    // The drag starts at the window's centre and goes 40 pixels right and 30 up, as window y grows
    // downwards.
    navigationMouseMove(trackball, camera, false, lastX, lastY, 240, 120);
    navigationLButtonUp(trackball);
    const auto q = trackball.orientation.to_matrix();

    base_opengl::gl_prim triangle;
    triangle.upload(triangleData(), GL_FILL);
    // Triangle and glyph share one rotation, so the axes show how the model is turned.
    triangle.base_matrix = q;
    auto glyph = base_opengl::gl_ucs::create();
    glyph->base_matrix = q;
    base_opengl::gl_font font;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glViewport(0, 0, camera.viewport_width, camera.viewport_height);
    glClearColor(0.25f, 0.25f, 0.25f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawShadedWithOutline(triangle, meshProgram, camera);
    font.color = basevector<float, 4>(1.f, 1.f, 1.f, 1.f);
    font.position = basevector<int, 2>(5, 5);
    // Passing the text through "%s" keeps its percent sign from being read as a conversion. The
    // escaped bytes exercise characters beyond ASCII.
    font.print("%s", "Velmora 100% text: \xE9t\xE9 \x80 5");
    drawGlyph(*glyph, genericProgram, axesCamera);
    // GL keeps an error flag until it is queried, so this one check covers the calls of the whole
    // frame.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const auto rgb = context.readPixels();
    const colourCounts n = countColours(rgb, context.width(), context.height());
    EXPECT_GT(n.shaded, 5000);  // the lit grey triangle, brighter than the clear colour
    EXPECT_GT(n.black, 150);    // its outline
    EXPECT_GT(n.white, 40);     // the text
    EXPECT_GT(n.red, 20);
    EXPECT_GT(n.green, 20);
    EXPECT_GT(n.blue, 5);
    // Pixel (395, 295) is near the top-right corner, where nothing is drawn. It must still hold
    // the clear colour: 0.25 * 255 = 63.75, stored as 64.
    const unsigned char* corner = &rgb[(static_cast<std::size_t>(295) * context.width() + 395) * 3];
    EXPECT_EQ((std::array<int, 3>{corner[0], corner[1], corner[2]}),
              (std::array<int, 3>{64, 64, 64}));

    if (const char* png = std::getenv("VELMORA_SNAPSHOT_PNG")) {
        EXPECT_TRUE(writePng(png, context.width(), context.height(), rgb)) << png;
    }
}

}  // namespace velmora
