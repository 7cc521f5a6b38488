// Small PLY files written for the reader tests: any format, value types and extra
// properties, from positions and polygons given as numbers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct plyWriter {
    std::string format = "ascii";  // or binary_little_endian, binary_big_endian

    bool binary() const { return format != "ascii"; }
    bool bigEndian() const { return format == "binary_big_endian"; }

    // One value of the named PLY type, in the format's encoding (a field and a space in
    // ascii).
    std::string value(const std::string& type, double v) const {
        if (!binary()) {
            char text[64];
            if (type == "float" || type == "double" || type == "float32" || type == "float64")
                std::snprintf(text, sizeof text, "%.17g ", v);
            else
                std::snprintf(text, sizeof text, "%lld ", static_cast<long long>(v));
            return text;
        }
        std::uint64_t bits = 0;
        std::size_t size = 0;
        if (type == "char" || type == "int8" || type == "uchar" || type == "uint8") {
            bits = static_cast<std::uint8_t>(static_cast<long long>(v));
            size = 1;
        } else if (type == "short" || type == "int16" || type == "ushort" || type == "uint16") {
            bits = static_cast<std::uint16_t>(static_cast<long long>(v));
            size = 2;
        } else if (type == "int" || type == "int32" || type == "uint" || type == "uint32") {
            bits = static_cast<std::uint32_t>(static_cast<long long>(v));
            size = 4;
        } else if (type == "float" || type == "float32") {
            bits = std::bit_cast<std::uint32_t>(static_cast<float>(v));
            size = 4;
        } else {
            bits = std::bit_cast<std::uint64_t>(v);
            size = 8;
        }
        std::string bytes(size, '\0');
        for (std::size_t k = 0; k < size; ++k) {
            const std::size_t at = bigEndian() ? size - 1 - k : k;
            bytes[at] = static_cast<char>(bits >> (8 * k) & 0xff);
        }
        return bytes;
    }

    std::string endRow() const { return binary() ? "" : "\n"; }
};
