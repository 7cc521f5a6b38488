// Text from a file name or an argument, made safe to print on a terminal: control characters
// (a newline, an escape sequence that would recolour or retitle the terminal) are shown as
// C escapes (\n, \t, \r, \x1b), C1 controls written as UTF-8 as \u0080 to \u009f. Text
// without them, every ordinary path, is left as it is.
#pragma once

#include <string>

namespace velmora {

std::string printable(const std::string& text);

}  // namespace velmora
