#include "render/color_bar.h"

#include <GL/glew.h>

#include <cstdio>

#include "render/pixel_space.h"

using namespace velmora;

using base_math::basevector;

colorBarLayout colorBarLayoutFor(int viewWidth, int viewHeight) {
    colorBarLayout l;
    if (viewHeight < colorBarLayout::kMinViewHeight || viewWidth < colorBarLayout::kMinViewWidth)
        return l;
    // The labels (up to 9 characters of about 7 pixels) go right of the bar.
    l.width = 16;
    l.left = viewWidth - 96;
    // Clear of the legend lines (up to y = 50) below and the notice strip above.
    l.bottom = std::max(60, viewHeight / 4);
    l.height = viewHeight * 3 / 4 - 30 - l.bottom;
    l.visible = l.height >= 40;
    return l;
}

std::array<double, 5> colorBarTicks(const valueRange& range) {
    std::array<double, 5> ticks{};
    for (int k = 0; k < 5; ++k)
        ticks[static_cast<std::size_t>(k)] = range.lo + (range.hi - range.lo) * (k / 4.0);
    ticks[4] = range.hi;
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
    glColor3f(1.f, 1.f, 1.f);
    glBegin(GL_LINES);
    for (int k = 0; k < 5; ++k) {
        const float y = y0 + static_cast<float>(l.height) * (k / 4.f);
        glVertex2f(x1 + 1.f, y);
        glVertex2f(x1 + 6.f, y);
    }
    glEnd();
    endPixelMatrices();

    if (font != nullptr) {
        font->color = basevector<float, 4>(1.f, 1.f, 1.f, 1.f);
        const std::array<double, 5> ticks = colorBarTicks(view.scalarMapping.range);
        for (int k = 0; k < 5; ++k) {
            font->position =
                basevector<int, 2>(l.left + l.width + 9, l.bottom + l.height * k / 4 - 4);
            font->print("%s", colorBarLabel(ticks[static_cast<std::size_t>(k)]).c_str());
        }
        // Right-aligned to the view's edge, with room for a wider glyph than the font's; the
        // radius gets a line of its own so that the title stays short.
        const std::string lines[] = {colorBarTitle(view.scalarMap.quantity), view.colorBarScale};
        for (int k = 0; k < 2; ++k) {
            const std::string& text = lines[k];
            if (text.empty())
                continue;
            const int width = static_cast<int>(text.size()) * 8;
            font->position = basevector<int, 2>(std::min(l.left, w - 6 - width),
                                                l.bottom + l.height + 12 + 16 * k);
            font->print("%s", text.c_str());
        }
        if (view.scalarMapping.summary.nonFinite > 0) {
            font->position = basevector<int, 2>(l.left, l.bottom - 20);
            font->print("%zu not finite", view.scalarMapping.summary.nonFinite);
        }
    }
    endPixelSpace(program);
}
