/*
 * Works out which text lines the view needs and where they go, and separately draws the dark box
 * behind one line. legendLines() adds from the bottom up, each wrapped text handing back the
 * height where the next may start, and legendTop() takes its result. A backing must be drawn
 * before its text, since blending it afterwards would darken the glyphs.
 */
#include "render/legend_lines.h"

#include <GL/glew.h>

#include <algorithm>

#include "render/pixel_space.h"
#include "render/text_wrap.h"

namespace velmora {

namespace {

// Adds `text` wrapped to the width with its first part on top, from `y` up; returns the next
// free line's pen height.
int addWrapped(std::vector<legendLine>& lines, const std::string& text, int y, int viewWidth,
               const textMeasure& measure) {
    const std::vector<std::string> parts = wrapText(text, viewWidth - 10, measure);
    const int n = static_cast<int>(parts.size());
    // Earlier parts sit higher: three parts from y = 20 get 50, 35 and 20, and 65 is returned.
    for (int i = 0; i < n; ++i)
        lines.push_back(
            {parts[static_cast<std::size_t>(i)], 5, y + (n - 1 - i) * kLegendLinePitch, true});
    return y + n * kLegendLinePitch;
}

}  // namespace

std::vector<legendLine> legendLines(const meshDrawState& view, int viewWidth,
                                    const textMeasure& measure) {
    std::vector<legendLine> lines;
    if (view.model != nullptr && !view.model->sourcePath.empty())
        lines.push_back({view.model->sourcePath, 5, 5, false});
    else
        lines.push_back({"No model loaded", 5, 5, false});
    if (view.model == nullptr)
        return lines;
    int y = 20;
    if (view.showPrincipalDirections)
        y = addWrapped(lines, "Red: k1 direction, Green: k2 direction", y, viewWidth, measure);
    // The continuous map has no class legend, and without a map there is nothing to explain.
    if (view.showScalarMap() || !view.anyColorMap())
        return lines;
    if (view.showGaussMap())
        addWrapped(lines,
                   "Gaussian curvature map (negative=negative(saddle), blue=near zero, "
                   "green=positive(sphere-like))",
                   y, viewWidth, measure);
    else if (view.showMeanMap())
        addWrapped(lines, "Mean curvature map (red=convex, blue=flat, green=concave)", y, viewWidth,
                   measure);
    else
        addWrapped(lines,
                   "K1/K2 preview (red=concave ell, blue=concave cyl, green=saddle, yellow=flat, "
                   "magenta=convex cyl, cyan=convex ell)",
                   y, viewWidth, measure);
    return lines;
}

int legendTop(const std::vector<legendLine>& lines) {
    // No lines give 0; the source path alone, at y = 5, gives 17.
    int top = 0;
    for (const legendLine& line : lines)
        top = std::max(top, line.y + kLegendAscent);
    return top;
}

void drawTextBacking(int x, int y, int textWidth, int viewWidth, int viewHeight) {
    const GLint program = beginPixelSpace(viewWidth, viewHeight);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Alpha 0.6 keeps 40 percent of the picture behind the box.
    glColor4f(0.f, 0.f, 0.f, 0.6f);
    // Text 100 pixels wide at (5, 20) gets a box from 3 to 107 across and 16 to 32 up.
    const auto x0 = static_cast<float>(x - 2), x1 = static_cast<float>(x + textWidth + 2);
    const auto y0 = static_cast<float>(y - kLegendDescent),
               y1 = static_cast<float>(y + kLegendAscent);
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
    glDisable(GL_BLEND);
    endPixelMatrices();
    endPixelSpace(program);
}

}  // namespace velmora
