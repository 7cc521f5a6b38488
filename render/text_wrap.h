// Breaking a line of bitmap text into lines that fit a width, for the legend lines and the
// colour bar's texts, which must read whole in a window of any size.
//
// Lines break at spaces (the spaces at a break are dropped); a word wider than the width is cut
// between characters. A text that fits stays one line, unchanged; at least one character goes
// on every line, so a width too small for any character still ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// `measure` gives a text's width in pixels.
std::vector<std::string> wrapText(std::string_view text, int maxWidth,
                                  const std::function<int(std::string_view)>& measure);

}  // namespace velmora
