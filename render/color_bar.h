// The colour bar of the continuous map, drawn into the mesh view's frame in window pixels.
//
// A vertical bar of the map's 256 colours (low at the bottom) with a black frame, near the
// view's right edge, which nothing else uses: the legend lines and the axes glyph sit at the
// bottom-left, and the top strip is kept for a notice line. Five ticks (ends, quarters) on
// its right, each labelled with its value to 3 significant digits; above it the quantity's
// name and unit, and above that the radius when the curvatures are fitted; below it, when
// there are any, the count of vertices with no finite value. Placed from the viewport's size
// on every frame, so it follows a resize. A view shorter than kMinViewHeight pixels (or too
// narrow for the labels) gets no bar.
//
// Needs a compatibility context; draws with the fixed-function pipeline (program 0) and
// leaves depth test on, matrices and the current program as they were.
#pragma once

#include <array>
#include <string>

#include "render/gl_font.h"
#include "render/mesh_draw_state.h"

struct colorBarLayout {
    static constexpr int kMinViewHeight = 160;
    static constexpr int kMinViewWidth = 240;
    // Window pixels from the lower-left corner of the view.
    int left = 0, bottom = 0, width = 0, height = 0;
    bool visible = false;
};

colorBarLayout colorBarLayoutFor(int viewWidth, int viewHeight);

// The five tick values from lo to hi, and their labels ("%.3g").
std::array<double, 5> colorBarTicks(const velmora::valueRange& range);
std::string colorBarLabel(double value);
// "H (1/length)", "shape-index" and so on.
std::string colorBarTitle(velmora::vertexQuantity q);

void drawColorBar(const meshDrawState& view, base_opengl::gl_font* font);
