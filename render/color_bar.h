// The colour bar of the continuous map, drawn into the mesh view's frame in window pixels.
//
// A vertical bar of the map's 256 colours (low at the bottom) with a black frame, near the
// view's right edge, which nothing else uses: the legend lines and the axes glyph sit at the
// bottom-left, and the top strip is kept for a notice line. Ticks on its right at round values
// (whole multiples of 1, 2, 2.5 or 5 times a power of ten, 0 among them whenever the range
// spans it; at most seven, 24 pixels apart or more), each labelled with its value to 3
// significant digits; above it the quantity's name and unit, and above that the radius when
// the curvatures are fitted; below it, when there are any, the count of vertices with no finite
// value. Every text sits on a dark box and is moved left as far as it must to end inside the
// view. Placed from the viewport's size on every frame, so it follows a resize. A view shorter
// than kMinViewHeight pixels (or too narrow for the labels) gets no bar.
//
// Needs a compatibility context; draws with the fixed-function pipeline (program 0) and
// leaves depth test on, matrices and the current program as they were.
#pragma once

#include <string>
#include <vector>

#include "render/gl_font.h"
#include "render/mesh_draw_state.h"

namespace velmora {

struct colorBarLayout {
    static constexpr int kMinViewHeight = 160;
    static constexpr int kMinViewWidth = 240;
    // Tick marks' length and the gap from the bar to the labels, in pixels.
    static constexpr int kTickLength = 4;
    static constexpr int kLabelGap = 11;
    // Window pixels from the lower-left corner of the view.
    int left = 0, bottom = 0, width = 0, height = 0;
    bool visible = false;
};

colorBarLayout colorBarLayoutFor(int viewWidth, int viewHeight);

// The tick values within the range for a bar `barHeight` pixels high, from low to high; the
// range's low end alone when it is empty or not finite. Their labels are "%.3g".
std::vector<double> colorBarTicks(const velmora::valueRange& range, int barHeight);
std::string colorBarLabel(double value);
// "H (1/length)", "shape-index" and so on.
std::string colorBarTitle(velmora::vertexQuantity q);

void drawColorBar(const meshDrawState& view, base_opengl::gl_font* font);

}  // namespace velmora
