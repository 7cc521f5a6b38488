// The encodings a model text file may come in besides plain ASCII or UTF-8: a UTF-8 file
// that starts with a byte-order mark (some Windows editors write one), whose mark is not
// part of the first line, and UTF-16 text, which no reader can read and which is named as
// such rather than reported as a file without a mesh.
#pragma once

#include <cstddef>
#include <string_view>

namespace velmora {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr const char* kUtf16Text = "UTF-16 text; save it as UTF-8";

// Bytes of a UTF-8 byte-order mark at the start of `bytes` (0 or 3).
inline std::size_t utf8BomLength(std::string_view bytes) {
    return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
}

// True when `bytes`, the start of a file, are UTF-16: a UTF-16 byte-order mark, or ASCII
// text with a NUL before or after each of its first two characters.
inline bool looksLikeUtf16(std::string_view bytes) {
    if (bytes.size() < 2)
        return false;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))
        return true;
    if (bytes.size() < 4)
        return false;
    const auto ascii = [&](std::size_t k) { return byte(k) >= 0x09 && byte(k) < 0x7F; };
    const bool little = ascii(0) && byte(1) == 0 && ascii(2) && byte(3) == 0;
    const bool big = byte(0) == 0 && ascii(1) && byte(2) == 0 && ascii(3);
    return little || big;
}

}  // namespace velmora
