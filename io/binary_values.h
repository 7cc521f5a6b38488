// Scalars of the binary model formats: little- or big-endian integers and IEEE floats of
// one to eight bytes, read from unaligned places in a buffer.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace velmora {

enum class scalarType : std::uint8_t {
    int8,
    uint8,
    int16,
    uint16,
    int32,
    uint32,
    float32,
    float64
};

inline std::size_t sizeOf(scalarType type) {
    switch (type) {
        case scalarType::int8:
        case scalarType::uint8:
            return 1;
        case scalarType::int16:
        case scalarType::uint16:
            return 2;
        case scalarType::int32:
        case scalarType::uint32:
        case scalarType::float32:
            return 4;
        case scalarType::float64:
            return 8;
    }
    return 1;
}

inline bool isIntegerType(scalarType type) {
    return type != scalarType::float32 && type != scalarType::float64;
}

template <typename T>
T loadScalar(const char* p, bool swap) {
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
    if constexpr (sizeof(T) == 1) {
        T value;
        std::memcpy(&value, p, 1);
        return value;
    } else {
        using bits =
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
        bits raw;
        std::memcpy(&raw, p, sizeof raw);
        if (swap) {
            if constexpr (sizeof(T) == 2)
                raw = __builtin_bswap16(raw);
            else if constexpr (sizeof(T) == 4)
                raw = __builtin_bswap32(raw);
            else
                raw = __builtin_bswap64(raw);
        }
        return std::bit_cast<T>(raw);
    }
}

// Any scalar type as a double (exact for every type but float64's own rounding-free copy).
inline double loadReal(const char* p, scalarType type, bool swap) {
    switch (type) {
        case scalarType::int8:
            return loadScalar<std::int8_t>(p, swap);
        case scalarType::uint8:
            return loadScalar<std::uint8_t>(p, swap);
        case scalarType::int16:
            return loadScalar<std::int16_t>(p, swap);
        case scalarType::uint16:
            return loadScalar<std::uint16_t>(p, swap);
        case scalarType::int32:
            return loadScalar<std::int32_t>(p, swap);
        case scalarType::uint32:
            return loadScalar<std::uint32_t>(p, swap);
        case scalarType::float32:
            return loadScalar<float>(p, swap);
        case scalarType::float64:
            return loadScalar<double>(p, swap);
    }
    return 0.0;
}

// An integer type's value; float types give 0 (callers accept only integer types here).
inline std::int64_t loadInteger(const char* p, scalarType type, bool swap) {
    switch (type) {
        case scalarType::int8:
            return loadScalar<std::int8_t>(p, swap);
        case scalarType::uint8:
            return loadScalar<std::uint8_t>(p, swap);
        case scalarType::int16:
            return loadScalar<std::int16_t>(p, swap);
        case scalarType::uint16:
            return loadScalar<std::uint16_t>(p, swap);
        case scalarType::int32:
            return loadScalar<std::int32_t>(p, swap);
        case scalarType::uint32:
            return loadScalar<std::uint32_t>(p, swap);
        case scalarType::float32:
        case scalarType::float64:
            break;
    }
    return 0;
}

// True on a big-endian machine: a file's byte order is then swapped when it is little.
inline constexpr bool kBigEndianHost = std::endian::native == std::endian::big;

}  // namespace velmora
