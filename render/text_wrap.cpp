/*
 * Wraps greedily: each pass fills one line from the front of the text, and the rest goes round
 * again until it fits whole.
 */
#include "render/text_wrap.h"

namespace velmora {

std::vector<std::string> wrapText(std::string_view text, int maxWidth,
                                  const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        if (measure(text) <= maxWidth) {
            lines.emplace_back(text);
            break;
        }
        // The longest prefix that fits, then back to its last space if it has one.
        std::size_t fit = 1;
        while (fit < text.size() && measure(text.substr(0, fit + 1)) <= maxWidth)
            ++fit;
        std::size_t cut = fit;
        // Looks one character past the fit, so in "ab cd" with room for two the space at index 2
        // counts and "ab" stays whole.
        const std::size_t space = text.substr(0, fit + 1).rfind(' ');
        // A cut at index 0 would put an empty line before the word.
        if (space != std::string_view::npos && space > 0)
            cut = space;
        std::string_view line = text.substr(0, cut);
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
    }
    return lines;
}

}  // namespace velmora
