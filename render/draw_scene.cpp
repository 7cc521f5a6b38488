/*
 * Draws a frame as an ordered series of passes over one scene. drawFrame resets the GL state,
 * clears, computes the two matrices once and hands the rotation to both drawScene and the axes
 * pass, so model and glyph turn together. Inside drawScene the shaded faces fill the depth buffer
 * first and the lines are then tested against it, some with a small depth shift or offset. The
 * marker, text and colour bar follow once the mesh program has been restored.
 */
#include "render/draw_scene.h"

#include "render/color_bar.h"
#include "render/legend_lines.h"
#include "render/pick_marker.h"
#include "render/point_primitives.h"

namespace velmora {

using base_math::basevector;

namespace {

// The shader's depth_shift for an overlay drawn with `camera` (mesh_tools_VertexShader.glsl).
float depthShiftUniform(const lineOverlay& overlay, const gl_camera& camera) {
    // The range check also keeps the division below away from zero.
    if (overlay.depthShift == 0.f || !(camera.z_far > camera.z_near))
        return 0.f;
    // In a standard perspective projection, moving by s at eye distance d changes window depth by
    // about s * near * far / ((far - near) * d * d). This is the part that does not depend on d: a
    // shift of 0.5 with near 1 and far 101 gives 0.5 * 101 / 100 = 0.505.
    return overlay.depthShift * camera.z_near * camera.z_far / (camera.z_far - camera.z_near);
}

void drawOverlays(const std::vector<std::unique_ptr<lineOverlay>>& overlays,
                  const base_math::basematrix<float, 4, 4>& Q, const gl_camera& camera,
                  const gl_program& program) {
    for (const auto& overlay : overlays) {
        if (!overlay || !overlay->prim)
            continue;
        overlay->prim->base_matrix = Q;
        program.set_uniform("depth_shift", depthShiftUniform(*overlay, camera));
        overlay->prim->draw(program);
    }
    // The uniform outlives this list, so it goes back to 0 for whatever the program draws next.
    program.set_uniform("depth_shift", 0.f);
}

// Everything the frame's passes rely on, set at the start of every frame: whatever ran in the
// context before (the menu overlay, another view, an earlier frame) cannot change the pixels.
void setFrameState() {
    // The scissor test and the write masks limit glClear as well as drawing, so this has to run
    // before drawFrame clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a later pass can paint over an earlier one at the same depth, as the
    // coloured direction lines do over their black outlines.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_MULTISAMPLE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(0.f, 0.f);
}

// The overlays' line mode and offset end with them. Left on into the next frame, the offset
// moved that frame's shaded pass too (on llvmpipe), so the wireframe fell back into it.
void endOverlayState() {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(0.f, 0.f);
}

// Each line once more, three pixels wide and black, under its colour: over a continuous map
// a red or green direction line may sit on its own colour.
void drawOutlinedOverlays(const std::vector<std::unique_ptr<lineOverlay>>& overlays,
                          const base_math::basematrix<float, 4, 4>& Q, const gl_camera& camera,
                          const gl_program& program) {
    // The caller must draw the same lines again through drawOverlays. They get the same depth
    // shift at width 1, which leaves about one pixel of black showing on either side.
    glLineWidth(3.f);
    for (const auto& overlay : overlays) {
        if (!overlay || !overlay->prim)
            continue;
        // The colour lives in the primitive and the coloured pass reads it from there, so it is
        // put back after the black draw.
        const basevector<float, 3> color = overlay->prim->color;
        overlay->prim->color = basevector<float, 3>(0.f, 0.f, 0.f);
        overlay->prim->base_matrix = Q;
        program.set_uniform("depth_shift", depthShiftUniform(*overlay, camera));
        overlay->prim->draw(program);
        overlay->prim->color = color;
    }
    program.set_uniform("depth_shift", 0.f);
    glLineWidth(1.f);
}

}  // namespace

void drawScene(meshDrawState& view, const base_math::basematrix<float, 4, 4>& V,
               const base_math::basematrix<float, 4, 4>& Q, gl_program& program) {
    meshScene& scene = *view.scene;
    program.use();
    if (scene.light)
        scene.light->apply(program);
    program.set_uniform("camera", V);
    program.set_uniform("object_color", basevector<float, 4>(0.9f, 0.9f, 0.9f, 1.f));
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);

    // Switching a class map off leaves its colours in the primitives; this flag, then 0, is what
    // returns the meshes to the plain look.
    const int vertexColors = view.anyColorMap() ? 1 : 0;
    for (const auto& prim : scene.meshes) {
        if (!prim)
            continue;
        prim->polygon_mode = GL_FILL;
        prim->outline = false;
        prim->base_matrix = Q;
        prim->vertex_colors = vertexColors;
        prim->draw(program);
    }
    if (!scene.points.empty()) {
        glPointSize(kPointSize);
        for (const auto& prim : scene.points) {
            prim->base_matrix = Q;
            prim->vertex_colors = 0;
            prim->draw(program);
        }
        glPointSize(1.f);
    }
    if (view.showMesh) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glEnable(GL_POLYGON_OFFSET_LINE);
        // Negative values pull the lines towards the viewer, so they win the depth test against
        // the very faces they outline.
        glPolygonOffset(-1.f, -1.f);
        for (const auto& prim : scene.meshes) {
            if (!prim)
                continue;
            // The mode, outline and colour flags are switched for this pass and set back by the
            // shaded loop of the next frame. base_matrix still holds Q from the shaded loop above.
            prim->polygon_mode = GL_LINE;
            prim->outline = true;
            prim->vertex_colors = 0;
            prim->draw(program);
        }
    }
    const gl_camera& camera = *scene.camera;
    if (view.showFaceNormals)
        drawOverlays(scene.faceNormals, Q, camera, program);
    if (view.showVertexNormals)
        drawOverlays(scene.vertexNormals, Q, camera, program);
    if (view.showPrincipalDirections) {
        // Polygon offset does not reach GL_LINES: the lines carry their own depth shift.
        if (view.showScalarMap()) {
            // Both outlines are drawn before either colour, so the black of the k2 lines does not
            // end up over the red k1 lines at the vertex where they start.
            drawOutlinedOverlays(scene.k1Directions, Q, camera, program);
            drawOutlinedOverlays(scene.k2Directions, Q, camera, program);
        }
        drawOverlays(scene.k1Directions, Q, camera, program);
        drawOverlays(scene.k2Directions, Q, camera, program);
    }
    endOverlayState();
    program.restore();

    drawPickMarker(view);
    base_opengl::gl_font* font = scene.font.get();
    if (font == nullptr)
        return;
    const int w = camera.viewport_width, h = camera.viewport_height;
    // Wrapping uses the same widths as the backing boxes below, so a line measured to fit also
    // gets a box of matching size.
    const auto measure = [font](std::string_view text) { return font->textWidth(text); };
    for (const legendLine& line : legendLines(view, w, measure)) {
        if (line.backed)
            drawTextBacking(line.x, line.y, font->textWidth(line.text), w, h);
        font->color = basevector<float, 4>(1.f, 1.f, 1.f, 1.f);
        font->position = basevector<int, 2>(line.x, line.y);
        font->print("%s", line.text.c_str());
    }
    if (view.model != nullptr && view.showScalarMap() && view.showColorBar)
        drawColorBar(view, font);
}

void drawFrame(meshDrawState& view) {
    meshScene& scene = *view.scene;
    const gl_camera& camera = *scene.camera;
    // Needed on each frame, because the axes pass ends with its corner viewport still set.
    glViewport(camera.viewport_x, camera.viewport_y, camera.viewport_width, camera.viewport_height);
    setFrameState();
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Until setup is done the frame is just the grey clear, and neither the trackball nor the
    // programs are touched.
    if (!view.sceneReady)
        return;
    const base_math::basematrix<float, 4, 4> V = camera.view_projection();
    const base_math::basematrix<float, 4, 4> Q = scene.trackball->orientation.to_matrix();
    if (scene.program)
        drawScene(view, V, Q, *scene.program);
    if (scene.axes) {
        scene.axes->orientation = Q;
        scene.axes->drawAxes();
    }
}

}  // namespace velmora
