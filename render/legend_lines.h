// The text lines at the bottom-left of the mesh view, placed for the view's width: the model's
// source path (or "No model loaded") at (5, 5), then "Red: k1 direction, Green: k2 direction"
// while the directions are shown, then the legend of the class map that is on (Gauss before
// Mean before k1/k2). A line wider than the view less 5 pixels a side is wrapped at its spaces,
// upwards, first part on top, so that it reads whole; the lines 15 pixels apart. The source
// path is never wrapped nor backed, so that every picture without a legend stays as it was; the
// legend lines get a dark box behind them, to read over a bright model.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "render/mesh_draw_state.h"

namespace velmora {

struct legendLine {
    std::string text;
    int x = 5, y = 5;  // the pen's start, window pixels from the lower-left corner
    bool backed = false;
};

// Line pitch and the glyphs' reach below and above the pen.
inline constexpr int kLegendLinePitch = 15;
inline constexpr int kLegendDescent = 4;
inline constexpr int kLegendAscent = 12;

using textMeasure = std::function<int(std::string_view)>;

std::vector<legendLine> legendLines(const meshDrawState& view, int viewWidth,
                                    const textMeasure& measure);

// The height from the view's bottom that the lines reach, glyphs and backing included.
int legendTop(const std::vector<legendLine>& lines);

// Draws a dark box behind `text` drawn at (x, y) in a view of `viewWidth` x `viewHeight`:
// program 0 and no depth test meanwhile; blending is off again after it.
void drawTextBacking(int x, int y, int textWidth, int viewWidth, int viewHeight);

}  // namespace velmora
