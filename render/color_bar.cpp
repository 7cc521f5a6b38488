#include "render/color_bar.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/legend_lines.h"
#include "render/pixel_space.h"

namespace velmora {

using base_math::basevector;

colorBarLayout colorBarLayoutFor(int viewWidth, int viewHeight) {
    colorBarLayout l;
    if (viewHeight < colorBarLayout::kMinViewHeight || viewWidth < colorBarLayout::kMinViewWidth)
        return l;
    // The labels (up to 9 characters of about 7 pixels) go right of the bar and its ticks.
    l.width = 16;
    l.left = viewWidth - 100;
    // Clear of the legend lines (up to y = 50) below and the notice strip above.
    l.bottom = std::max(60, viewHeight / 4);
    l.height = viewHeight * 3 / 4 - 30 - l.bottom;
    l.visible = l.height >= 40;
    return l;
}

std::vector<double> colorBarTicks(const valueRange& range, int barHeight) {
    const double span = range.hi - range.lo;
    if (!std::isfinite(span) || !(span > 0.0))
        return {range.lo};
    // At most one interval per 24 pixels (labels 12 high never meet), and at most six.
    const double intervals = std::min(static_cast<double>(barHeight) / 24.0, 6.0);
    const double raw = span / std::max(intervals, 1e-3);
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10.0 * decade;
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * decade >= raw * (1.0 - 1e-9)) {
            step = m * decade;
            break;
        }
    }
    // Whole multiples of the step: 0 is one of them whenever the range spans it.
    const double first = std::ceil(range.lo / step - 1e-9);
    const double last = std::floor(range.hi / step + 1e-9);
    std::vector<double> ticks;
    for (double k = first; k <= last; k += 1.0)
        ticks.push_back(k == 0.0 ? 0.0 : k * step);
    return ticks;
}

std::string colorBarLabel(double value) {
    char text[32];
    // "-0" reads as a value of its own.
    std::snprintf(text, sizeof text, "%.3g", value == 0.0 ? 0.0 : value);
    return text;
}

std::string colorBarTitle(vertexQuantity q) {
    std::string title(quantityName(q));
    if (!quantityUnit(q).empty())
        title += " (" + std::string(quantityUnit(q)) + ")";
    return title;
}

void drawColorBar(const meshDrawState& view, base_opengl::gl_font* font) {
    const gl_camera& camera = *view.scene->camera;
    const int w = camera.viewport_width;
    const int h = camera.viewport_height;
    const colorBarLayout l = colorBarLayoutFor(w, h);
    if (!l.visible)
        return;
    const GLint program = beginPixelSpace(w, h);

    const float x0 = static_cast<float>(l.left), x1 = static_cast<float>(l.left + l.width);
    const float y0 = static_cast<float>(l.bottom);
    const float step = static_cast<float>(l.height) / 256.f;
    glBegin(GL_QUADS);
    for (int i = 0; i < 256; ++i) {
        const auto rgb = scaleColor(view.scalarMap.scale, i / 255.0);
        glColor3f(rgb[0], rgb[1], rgb[2]);
        const float a = y0 + step * static_cast<float>(i), b = a + step;
        glVertex2f(x0, a);
        glVertex2f(x1, a);
        glVertex2f(x1, b);
        glVertex2f(x0, b);
    }
    glEnd();
    const float y1 = y0 + static_cast<float>(l.height);
    glColor3f(0.f, 0.f, 0.f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x0 - 0.5f, y0 - 0.5f);
    glVertex2f(x1 + 0.5f, y0 - 0.5f);
    glVertex2f(x1 + 0.5f, y1 + 0.5f);
    glVertex2f(x0 - 0.5f, y1 + 0.5f);
    glEnd();
    const std::vector<double> ticks = colorBarTicks(view.scalarMapping.range, l.height);
    const double span = view.scalarMapping.range.hi - view.scalarMapping.range.lo;
    const auto tickY = [&](double value) {
        const double t = span > 0.0 ? (value - view.scalarMapping.range.lo) / span : 0.5;
        return l.bottom + static_cast<int>(std::lround(t * l.height));
    };
    glColor3f(1.f, 1.f, 1.f);
    glBegin(GL_LINES);
    for (const double value : ticks) {
        const float y = static_cast<float>(tickY(value));
        glVertex2f(x1 + 1.f, y);
        glVertex2f(x1 + static_cast<float>(colorBarLayout::kTickLength) + 1.f, y);
    }
    glEnd();
    endPixelMatrices();
    endPixelSpace(program);

    if (font == nullptr)
        return;
    // Every text on a dark box, so that it reads over a bright model; the labels are kept
    // well clear of the ticks, where a minus sign would read as a second one.
    const auto print = [&](const std::string& text, int x, int y) {
        drawTextBacking(x, y, font->textWidth(text), w, h);
        font->color = basevector<float, 4>(1.f, 1.f, 1.f, 1.f);
        font->position = basevector<int, 2>(x, y);
        font->print("%s", text.c_str());
    };
    for (const double value : ticks)
        print(colorBarLabel(value), l.left + l.width + colorBarLayout::kLabelGap, tickY(value) - 4);
    // Right-aligned to the view's edge when wider than the room right of the bar's left edge;
    // the radius gets a line of its own so that the title stays short.
    const auto rightAligned = [&](const std::string& text, int y) {
        const int width = font->textWidth(text);
        print(text, std::max(2, std::min(l.left, w - 4 - width)), y);
    };
    const std::string lines[] = {colorBarTitle(view.scalarMap.quantity), view.colorBarScale};
    for (int k = 0; k < 2; ++k) {
        if (!lines[k].empty())
            rightAligned(lines[k], l.bottom + l.height + 12 + 16 * k);
    }
    if (view.scalarMapping.summary.nonFinite > 0)
        rightAligned(std::to_string(view.scalarMapping.summary.nonFinite) + " not finite",
                     l.bottom - 20);
}

}  // namespace velmora
