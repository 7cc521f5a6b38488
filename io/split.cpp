/*
 * Copies each piece between delimiters into its own string, in one left-to-right pass.
 */
#include "io/split.h"

namespace velmora {

std::vector<std::string> split(std::string_view text, char delimiter) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            break;
        }
        fields.emplace_back(text.substr(start, end - start));
        // For "a," split at the comma, start becomes 2, the text's size, which ends the loop.
        start = end + 1;
    }
    return fields;
}

}  // namespace velmora
