/*
 * Walks the bytes once and copies each one, or appends an escape in its place, so the result holds
 * no raw ASCII control character.
 */
#include "model_io/terminal_text.h"

#include <cstdio>

namespace velmora {

std::string printable(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        const bool utf8C1 = c == 0xC2 && k + 1 < text.size() &&
                            (static_cast<unsigned char>(text[k + 1]) & 0xE0) == 0x80;
        char escaped[8] = {};
        if (c == '\n')
            result += "\\n";
        else if (c == '\t')
            result += "\\t";
        else if (c == '\r')
            result += "\\r";
        else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            result += escaped;
        } else if (utf8C1) {
            // The ++k also consumes the second byte, which would otherwise be copied raw on the
            // next pass.
            std::snprintf(escaped, sizeof escaped, "\\u%04x",
                          static_cast<unsigned char>(text[++k]));
            result += escaped;
        } else {
            result += text[k];
        }
    }
    return result;
}

}  // namespace velmora
